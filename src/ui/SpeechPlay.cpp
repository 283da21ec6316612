#include "ui/SpeechPlay.hpp"
#include "platform/I18n.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "card/Card.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DeckPl.hpp"
#include "deck/DiscardArea.hpp"
#include "game/MgrGame.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Keys.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "players/Giocatore.hpp"
#include "rules/Scala40.hpp"
#include "table/MyTable.hpp"
#include "ui/Assistant.hpp"
#include "ui/GameStory.hpp"
#include "ui/KeyboardPlay.hpp"
#include "ui/MgrMessage.hpp"
#include "ui/SeatLabel.hpp"
#include "ui/Speech.hpp"
#include "ui/SpeechPhrases.hpp"

namespace {

std::vector<const CardRecord*> records(const std::vector<Card*>& cs) {
    std::vector<const CardRecord*> out;
    for (const Card* c : cs) out.push_back(c);
    return out;
}

// adds a sentence to an utterance, with a full stop between unless the last one ends in its own
void appendSentence(std::string& out, std::string_view text) {
    if (text.empty()) return;
    if (!out.empty()) out += std::string_view(".!?:").find(out.back()) != std::string_view::npos ? " " : ". ";
    out += text;
}

bool holds(const std::vector<Card*>& list, const Card* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

// What a frame has to say goes out as one utterance at its end, and a move waits two frames more for
// what follows from it (the focus moving on): a newer utterance interrupts the one before, and the
// focus must not cut the move off.
void SpeechPlay::say(const std::string& text) {
    sayAfter(text);
    holdUntil_ = engine().frameCount() + kMoveHold;
}

void SpeechPlay::sayAfter(const std::string& text) { appendSentence(pending_, text); }

void SpeechPlay::flush(bool now) {
    if (!now && engine().frameCount() < holdUntil_) return;
    if (speech && !pending_.empty()) speech->say(pending_);
    pending_.clear();
}

void SpeechPlay::onKey(const KeyPress& k) {
    if (!speech) return;
    if (k.is('v')) {
        speech->setEnabled(!speech->enabled());
        engine().prefs().setInt("speechState", speech->enabled() ? 1 : 0);
        if (!speech->available()) engine().log().write(std::string("speech: ") + Speech::kUnavailable);
        speech->announce(speech->enabled() ? tr("Lettura ad alta voce attivata") : tr("Lettura ad alta voce disattivata"));
    } else if (k.is('r')) {
        if (const std::string s = situationNow(); !s.empty()) say(s);
        flush(true);
    }
}

std::string SpeechPlay::situationNow() const {
    speech::Situation s;
    if (!mgr || !mgr->players[0]) return {};
    for (const Card* c : mgr->players[0]->myDeck->myDeck) s.hand.push_back(c);
    s.pileTop = mgr->lookDiscardCard();
    for (const auto& [k, col] : mgr->myTable->colAppo) s.columns.push_back(records(col));
    for (int seat = 1; seat < 4; ++seat)
        if (mgr->seatInPlay(seat))
            s.opponents.push_back({seatLabel(mgr, seat), mgr->players[size_t(seat)]->myDeck->getNunCardDeck()});
    s.stock = mgr->deckGame ? mgr->deckGame->count() : 0;
    return speech::situation(s);
}

namespace {

// every text of an open panel, in the order it was built, as one utterance
void textsOf(const GameObject& o, std::string& out) {
    if (!o.activeInHierarchy()) return;
    if (o.text) appendSentence(out, o.text->text);
    for (const auto& c : o.children()) textsOf(*c, out);
}

}  // namespace

std::string SpeechPlay::panelsNow() const {
    std::string out;
    Scene& scene = gameObject()->scene();
    // the guard's question and its answers, the end of a game, the keys
    for (const char* name : {"PanelAbbandona", "panelStatistiche", "PanelTasti"})
        if (const GameObject* p = scene.find(name); p && p->activeInHierarchy()) textsOf(*p, out);
    // the points the opponents still hold, as their hands turn face up
    for (int seat = 1; seat < 4; ++seat) {
        const GameObject* l = scene.find("lblPuntiMano" + std::to_string(seat));
        if (!l || !l->activeInHierarchy() || !l->text || l->text->text.empty()) continue;
        appendSentence(out, seatLabel(mgr, seat) + ", " + l->text->text);
    }
    return out;
}

void SpeechPlay::update(float, float) {
    if (!mgr || !mgr->players[0] || !mgr->myTable || !mgr->discardArea) return;
    GameStory* story = nullptr;
    if (GameObject* o = gameObject()->scene().find("GameStory")) story = o->getComponent<GameStory>();
    // Reading off, nothing is watched: the panels and the focus are found by walking the scene; the
    // moves made in silence are not told later.
    if (!speech || !speech->enabled()) {
        if (story) story->takeSpoken();
        idle_ = true;
        return;
    }
    const int seat = mgr->idxCurrPl;
    // a new deal (even one begun without the last ending) is told from its first turn; one dealt
    // while the reading was off is no news when it comes back on
    if (idle_) deal_ = mgr->dealNumber;
    const bool live = mgr->gameStarted && seat >= 0 && mgr->dealNumber == deal_;
    deal_ = mgr->dealNumber;

    // the moves, the person's and each seat's, in the sentences of the log; a move of a seat whose
    // turn was not told yet (the turn began and the move followed between two frames) comes after it
    auto turnOf = [&](int s) { return speech::turnOf(s == 0 ? std::string() : seatLabel(mgr, s)); };
    if (story)
        for (const story::Entry& e : story->takeSpoken()) {
            if (live && e.seat != seat_) say(turnOf(e.seat));
            if (live) seat_ = e.seat;
            say(e.spoken);
        }
    if (live && seat != seat_) say(turnOf(seat));

    // a panel or the hands' points as they open, read whole
    const std::string panels = panelsNow();
    // a panel closing leaves the rest read already: only what is new is said
    if (!panels.empty() && panels_.find(panels) == std::string::npos) say(panels);
    panels_ = panels;

    // the messages shown, the assistant's included, and the keyboard's focus
    const std::string msg = mgr->mgrMessage && mgr->mgrMessage->messageShown() ? mgr->mgrMessage->messageText() : "";
    if (!msg.empty() && msg != message_) say(msg);
    message_ = msg;
    // the assistant's label, each time its judgement changes
    const Assistant* as = nullptr;
    if (GameObject* o = gameObject()->scene().find("Assistente")) as = o->getComponent<Assistant>();
    const std::string judged = as ? as->text() : "";
    // one card chosen is a throw in the making, not a meld: its "non forma combinazioni" is noise
    const std::vector<Card*>& hand = mgr->players[0]->myDeck->myDeck;
    const auto chosen = std::count_if(hand.begin(), hand.end(), [](const Card* c) { return c->isSelect(); });
    if (!judged.empty() && judged != assistant_ && chosen >= 2) sayAfter(judged);
    assistant_ = judged;
    const KeyboardPlay* kp = nullptr;
    if (GameObject* o = gameObject()->scene().find("KeyboardPlay")) kp = o->getComponent<KeyboardPlay>();
    const Card* f = kp ? kp->focused() : nullptr;
    if (f && !holds(hand, f)) f = nullptr;  // the card just thrown, before the focus moves on
    const bool sel = f && f->isSelect();
    if (f && (f != focus_ || sel != focusSelected_)) sayAfter(speech::focusedCard(*f, sel));
    focus_ = f;
    focusSelected_ = sel;

    seat_ = live ? seat : -1;
    // on again: what changed while nobody listened is taken as it stands, not told
    if (idle_) pending_.clear();
    idle_ = false;
    flush();
}

SpeechPlay* buildSpeechPlay(Scene& scene, MgrGame* mgr) {
    GameObject* o = scene.create("SpeechPlay");
    SpeechPlay* s = o->addComponent<SpeechPlay>();
    s->mgr = mgr;
    s->speech = &speechOf(scene.engine());
    // a recording asked for (SCALA40_SPEECH_LOG) reads aloud from the start
    s->speech->setEnabled(scene.engine().prefs().getInt("speechState") == 1 || speechRecording(scene.engine()));
    return s;
}
