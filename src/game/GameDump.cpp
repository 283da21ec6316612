/*
 * Writes the state of a running game as one JSON text. dumpGameScene finds the MgrGame component
 * in the current scene and gives it to dumpGameState, which appends the parts in a fixed order
 * with the help of the small functions above it. card, cards and table return complete values,
 * while messages, assistance and storyOf return runs of fields that bring their own leading comma
 * and so must follow an earlier field. Where an object is absent, its fields are either null or
 * left out, so a reader of the text has to allow for both.
 */
#include "game/GameDump.hpp"

#include "stats/MgrDbFile.hpp"

#include <cmath>
#include <cstdio>

#include "card/CardPictures.hpp"
#include "card/Card.hpp"
#include "card/CardToken.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DeckPl.hpp"
#include "deck/DiscardArea.hpp"
#include "game/MgrGame.hpp"
#include "platform/Engine.hpp"
#include "play/CardCodes.hpp"
#include "players/Giocatore.hpp"
#include "table/MyTable.hpp"
#include "platform/Scene.hpp"
#include "ui/Assistant.hpp"
#include "ui/KeyboardPlay.hpp"
#include "ui/MgrMessage.hpp"
#include "ui/FirstTurnWalk.hpp"
#include "ui/GameStory.hpp"
#include "ui/Speech.hpp"
#include "ui/TurnPrompt.hpp"

namespace {

// Four decimals at most, without trailing zeros: 2.5000 becomes 2.5, and 3.0000 becomes "3." and
// then 3. A tiny negative such as -0.00001 prints as -0.0000, is trimmed to -0 and ends as 0, so
// that equal-looking states give equal text.
std::string num(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string flag(bool b) { return b ? "true" : "false"; }

// Puts a backslash before each quote and backslash, which would otherwise end the JSON string
// early or change the character after it.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string card(const Card& c) {
    const GameObject& o = *c.myObj;
    const Vec3 p = o.worldPosition();
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added 360 to become 270. An
    // angle within 0.00005 of a full turn would be printed as 360 by num, so it is set to 0:
    // 359.99996 and 0 are the same rotation.
    double rot = std::fmod(double(o.worldRotation()), 360.0);
    if (rot < 0) rot += 360.0;
    if (std::abs(rot - 360.0) < 5e-5) rot = 0;
    return "{\"token\":" + quoted(cardToken(c)) + ",\"x\":" + num(p.x) + ",\"y\":" + num(p.y) +
           ",\"rotation\":" + num(rot) + ",\"sortingOrder\":" + std::to_string(o.sortingOrder) +
           ",\"faceUp\":" + flag(c.showsFace()) + ",\"selected\":" + flag(c.isSelect()) +
           ",\"highlighted\":" + flag(c.isEvidence) + "}";
}

// The comma goes before each card except the first, so an empty list gives []. The pointers are
// followed unchecked and must not be null.
std::string cards(const std::vector<Card*>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + card(*list[i]);
    return out + "]";
}

// a table card also tells what a joker or an ace stands for, live and as laid
std::string tableCard(const Card& c) {
    std::string out = card(c);
    // Takes off the closing brace that card wrote, so that more fields can join the same object;
    // this works only while card ends its text with that brace.
    out.pop_back();
    out += ",\"column\":" + std::to_string(c.myIdxColApp);
    if (c.valore == Card::VAL_JOLLY || c.valore == 1)
        out += ",\"valoreOrd\":" + std::to_string(c.valoreOrd) + ",\"mySemeOrder\":" + std::to_string(c.mySemeOrder) +
               ",\"valoreOrdFreez\":" + std::to_string(c.valoreOrdFreez) +
               ",\"mySemeOrderFreez\":" + std::to_string(c.mySemeOrderFreez) +
               ",\"isJollyTris\":" + flag(c.isJollyTris);
    return out + "}";
}

std::string table(const MyTable& t) {
    std::string out = "[";
    // A flag marks the first column because idx is the column's own key, which need not start at 0
    // or run without gaps.
    bool first = true;
    for (const auto& [idx, col] : t.colAppo) {
        out += std::string(first ? "" : ",") + "{\"column\":" + std::to_string(idx) + ",\"cards\":[";
        for (size_t i = 0; i < col.size(); ++i) out += (i ? "," : "") + tableCard(*col[i]);
        out += "]}";
        first = false;
    }
    return out + "]";
}

// Both keys are written in every case, with null for whatever is not on screen. The panel's texts
// are asked for only after the check that it is shown.
std::string messages(const MgrMessage& m) {
    std::string out = ",\"message\":" + (m.messageShown() ? quoted(m.messageText()) : std::string("null"));
    out += ",\"panel\":";
    if (!m.panelShown()) return out + "null";
    const auto t = m.panelTexts();
    return out + "{\"title\":" + quoted(t[0]) + ",\"won\":" + quoted(t[1]) + ",\"lost\":" + quoted(t[2]) +
           ",\"interrupted\":" + quoted(t[3]) + ",\"total\":" + quoted(t[4]) +
           ",\"points\":" + quoted(m.pointsText()) + "}";
}

// the opening assistant's label and the keyboard's focus, null while not shown
std::string assistance(const MgrGame& m) {
    Scene& scene = m.gameObject()->scene();
    const GameObject* a = scene.find("Assistente");
    // The object and its component are looked up separately and either may be missing; a missing
    // assistant ends up as an empty text and is written as null, just like a silent one.
    const Assistant* as = a ? a->getComponent<Assistant>() : nullptr;
    const std::string text = as ? as->text() : "";
    const GameObject* k = scene.find("KeyboardPlay");
    const KeyboardPlay* kp = k ? k->getComponent<KeyboardPlay>() : nullptr;
    const Card* f = kp ? kp->focused() : nullptr;
    std::string out = ",\"assistant\":" + (text.empty() ? std::string("null") : quoted(text)) +
                      ",\"focus\":" + (f ? quoted(cardToken(*f)) : std::string("null"));
    // the last utterances of spoken play, when they are recorded
    if (const RecordingSpeech* r = speechRecording(m.engine())) {
        // Unlike the two fields before it, this key is left out altogether when nothing is
        // recorded.
        out += ",\"speech\":[";
        const std::vector<std::string> last = r->last(5);
        for (size_t i = 0; i < last.size(); ++i) out += (i ? "," : "") + quoted(last[i]);
        out += "]";
    }
    // the guided first turn: its question on screen, the step shown, whether it has ended
    if (const FirstTurnWalk* w = firstTurnWalkOf(&scene)) {
        // An empty name means that no step is shown and becomes null; the test reads the first
        // character, so nameOf has to return a real string.
        const char* step = walk::nameOf(w->step());
        out += ",\"walk\":{\"offered\":" + flag(w->offerShown()) + ",\"step\":" +
               (*step ? quoted(step) : std::string("null")) +
               ",\"ended\":" + flag(w->state() == FirstTurnWalk::State::Ended) + "}";
    }
    return out;
}

// the seats as the table names them, the prompt, the moves' sentences (the bubbles shown, the log)
std::string storyOf(const MgrGame& m) {
    Scene& scene = m.gameObject()->scene();
    const GameObject* so = scene.find("GameStory");
    const GameStory* st = so ? so->getComponent<GameStory>() : nullptr;
    const GameObject* po = scene.find("TurnPrompt");
    const TurnPrompt* tp = po ? po->getComponent<TurnPrompt>() : nullptr;
    std::string out;
    // Without a prompt object both "prompt" and "controls" are left out, whereas an empty prompt
    // text still gives a null.
    if (tp) {
        const std::string t = tp->text();
        out += ",\"prompt\":" + (t.empty() ? std::string("null") : quoted(t));
        out += ",\"controls\":{\"cala\":" + flag(tp->calaLit()) + ",\"scarta\":" + flag(tp->scartaLit()) +
               ",\"shown\":" + flag(tp->cala && tp->cala->activeInHierarchy()) + "}";
    }
    // No story object: the prompt's fields, if there were some, are returned alone.
    if (!st) return out;
    out += ",\"story\":{\"names\":[";
    bool first = true;
    for (int s = 0; s < 4; ++s) {
        // Seats out of play are skipped, so an entry's place in the list is not its seat: with two
        // players seat 2 comes second. That is why each entry carries its seat number, and why the
        // comma hangs on a flag instead of on s.
        if (!play::inPlay(s, m.numeroPl)) continue;
        const Giocatore* g = m.players[size_t(s)];
        const std::string b = st->bubble(s);
        // A seat in play without a player object still gets an entry, with 0 cards and not opened.
        out += std::string(first ? "" : ",") + "{\"seat\":" + std::to_string(s) + ",\"name\":" +
               quoted(st->names[size_t(s)]) + ",\"cards\":" + std::to_string(g ? g->myDeck->getNunCardDeck() : 0) +
               ",\"opened\":" + flag(g && g->aperturaOk) + ",\"bubble\":" + (b.empty() ? std::string("null") : quoted(b)) +
               "}";
        first = false;
    }
    out += "],\"logShown\":" + flag(st->logShown()) + ",\"log\":[";
    const auto& log = st->log();
    for (size_t i = 0; i < log.size(); ++i)
        out += std::string(i ? "," : "") + "{\"seat\":" + std::to_string(log[i].seat) + ",\"text\":" +
               quoted(log[i].written) + "}";
    return out + "]}";
}

}  // namespace

namespace {
std::string codeTokens(const std::vector<int>& codes) {
    std::string out = "[";
    // Tokens are built from letters, digits, a dot or a question mark, so they can be put between
    // quotes without escaping.
    for (size_t i = 0; i < codes.size(); ++i) out += std::string(i ? "," : "") + "\"" + cardToken(play::recordOf(codes[i])) + "\"";
    return out + "]";
}
}  // namespace

std::string dumpGameState(const MgrGame& m, double time) {
    // The opening fields are unconditional, which lets each later part start with a comma whether
    // or not the parts before it were written.
    std::string out = "{\"scene\":\"Game\",\"time\":" + num(time);
    out += ",\"numeroPl\":" + std::to_string(m.numeroPl);
    out += ",\"dealNumber\":" + std::to_string(m.dealNumber);
    out += ",\"idxInitPl\":" + std::to_string(m.idxInitPl);
    out += ",\"idxCurrPl\":" + std::to_string(m.idxCurrPl);
    out += ",\"gameStarted\":" + flag(m.gameStarted);
    // the faces the cards are drawn with: a system deck's id, or our own deck
    const std::string deck = cardlook::chosenDeck(m.engine());
    out += ",\"cardDeck\":" + quoted(deck.empty() ? cardlook::kDrawnDeck : deck);
    out += ",\"cardsOnTheWay\":" + std::to_string(m.cardsOnTheWay());
    if (const DeckCard* d = m.deckGame) {
        const Vec3 p = d->myObj->worldPosition();
        // Each link to the count text is tested, and a missing one gives an empty string.
        const std::string shown = d->myCount && d->myCount->text ? d->myCount->text->text : "";
        // "count" is the length of the card list, while "countText" is what the screen says. They
        // differ during the deal, when the text is empty and the list is already shrinking.
        out += ",\"stock\":{\"count\":" + std::to_string(d->count()) + ",\"x\":" + num(p.x) + ",\"y\":" + num(p.y) +
               ",\"sortingOrder\":" + std::to_string(d->myObj->sortingOrder) + ",\"countText\":" + quoted(shown) +
               ",\"countShown\":" + flag(m.numCardBox && m.numCardBox->activeInHierarchy()) + "}";
        // the piles' names, as shown with the count
        const bool named = m.numCardBox && m.numCardBox->activeInHierarchy();
        const GameObject* sn = m.numCardBox ? m.numCardBox->findChild("lblTallone") : nullptr;
        const GameObject* pn = m.numCardBox ? m.numCardBox->findChild("lblPozzo") : nullptr;
        // The names are written only as a pair: the box must be active and both labels must have
        // text components, otherwise the field is null.
        out += ",\"pileNames\":" + (named && sn && pn && sn->text && pn->text
                                          ? "{\"stock\":" + quoted(sn->text->text) + ",\"discard\":" + quoted(pn->text->text) + "}"
                                          : std::string("null"));
    }
    if (m.discardArea) out += ",\"discard\":" + cards(m.discardArea->disCards);
    if (m.myTable) {
        out += ",\"table\":" + table(*m.myTable);
        out += ",\"turnIndicator\":" + std::to_string(m.myTable->activeSeat);
    }
    if (m.mgrMessage) out += messages(*m.mgrMessage);
    out += assistance(m);
    // The house rules are packed into a single number by toMask.
    out += ",\"houseRules\":" + std::to_string(play::toMask(m.houseRules()));
    if (const play::MatchSheet* sheet = m.matchSheet()) {
        // the match: its limit, each hand's row (seats 0..3), the totals, the hand after which each
        // seat went out (from 1; 0 still in), the winner once it is over
        auto list = [](const std::vector<int>& v) {
            std::string s = "[";
            for (size_t k = 0; k < v.size(); ++k) s += (k ? "," : "") + std::to_string(v[k]);
            return s + "]";
        };
        std::vector<int> outAfter;
        // Hands are counted from 0 in the sheet and from 1 in the text: a seat that went out in
        // hand 2 is written as 3, and the -1 of a seat still in becomes 0.
        for (int h : sheet->outAtHand) outAfter.push_back(h + 1);
        out += ",\"match\":{\"limit\":" + std::to_string(sheet->limit) + ",\"hands\":[";
        // hands, closer and doubled are read with the same index, so the sheet must keep one entry
        // in each of them for every hand.
        for (size_t h = 0; h < sheet->hands.size(); ++h)
            out += (h ? "," : "") + std::string("{\"closer\":") + std::to_string(sheet->closer[h]) +
                   ",\"doubled\":" + flag(sheet->doubled[h]) + ",\"points\":" + list(sheet->hands[h]) + "}";
        out += "],\"totals\":" + list(sheet->totals) + ",\"outAfterHand\":" + list(outAfter) +
               ",\"over\":" + flag(m.matchEnded()) + ",\"winner\":" + std::to_string(play::matchWinner(*sheet)) + "}";
    }
    // The statistics come through a callable that may be unset, and then the whole field is left
    // out.
    if (m.links.getStatistiche) {
        // the statistics of the kind of game under way: single hands of this table, or its matches
        const int kind = m.inMatch() ? MgrDbFile::typeFor(m.numeroPl, true) : m.numeroPl;
        const int started = m.links.getStatistiche(kind, 1), won = m.links.getStatistiche(kind, 2),
                  lost = m.links.getStatistiche(kind, 3);
        // Interrupted games are not asked for but derived: 10 started, 6 won and 3 lost leave 1. A
        // game still under way counts here too if it is already among the started ones.
        out += ",\"stats\":{\"started\":" + std::to_string(started) + ",\"won\":" + std::to_string(won) +
               ",\"lost\":" + std::to_string(lost) + ",\"interrupted\":" + std::to_string(started - won - lost) + "}";
    }
    out += ",\"seats\":[";
    for (int s = 0; s < 4; ++s) {
        const Giocatore* g = m.players[s];
        if (!g) continue;
        out += std::string(s ? "," : "") + "{\"seat\":" + std::to_string(s) + ",\"automatic\":" + flag(g->automatic) +
               ",\"pescaOK\":" + flag(g->pescaOK) + ",\"aperturaOk\":" + flag(g->aperturaOk) +
               ",\"orientamento\":" + std::to_string(g->myOrient) + ",\"hand\":" + cards(g->myDeck->myDeck);
        // what every seat saw this seat do with the pile, as the computer remembers it
        if (m.hasPosition()) {
            // The position keeps its seats under the same numbers as players, so s serves for
            // both. Without a position the two lists are left out, as is the computer's level
            // further down.
            const play::SeatState& seat = m.position().seats[size_t(s)];
            out += ",\"thrown\":" + codeTokens(seat.thrown) + ",\"taken\":" + codeTokens(seat.taken);
        }
        out += "}";
    }
    out += "]";
    if (m.hasPosition()) out += std::string(",\"computerLevel\":\"") + play::levelName(m.computerLevel()) + "\"";
    // last: what the story tells grows with every move, an undo included
    return out + storyOf(m) + "}";
}

std::string dumpGameScene(const Engine& engine) {
    Scene* scene = engine.scene();
    // The result is an empty string, not an empty object, when no scene is loaded, when another
    // scene is current, or when the MgrGame object or its component is not found.
    if (!scene || scene->name() != "Game") return "";
    GameObject* o = scene->find("MgrGame");
    const MgrGame* m = o ? o->getComponent<MgrGame>() : nullptr;
    return m ? dumpGameState(*m, engine.time()) : "";
}
