/*
 * Finds what the person could do with the current hand and shows it by selecting cards. A press
 * passes the guards for turn and draw, then either lowers a hint still standing or asks findHint
 * for melds; when that gives none, throwHint works on the game's position to name one discard.
 * Both searches only answer with indices or a card code, and suggerisci turns these into selected
 * cards. What it selected stays in hinted_, which the next press compares with the selection.
 */
#include "ui/Hint.hpp"
#include "platform/I18n.hpp"

#include <algorithm>

#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "game/MgrGame.hpp"
#include "players/Giocatore.hpp"
#include "play/CardCodes.hpp"
#include "play/Computer.hpp"
#include "play/Expert.hpp"
#include "play/Story.hpp"
#include "rules/Scala40.hpp"
#include "ui/MgrMessage.hpp"

namespace hint {

// Each copy has the index of its hand card, so a pointer in a meld gives that index by its
// distance from the start of copies, even after list has lost an entry.
std::vector<size_t> findHint(const std::vector<const CardRecord*>& hand, bool opened, const CardRecord* taken) {
    std::vector<CardRecord> copies;
    copies.reserve(hand.size());
    for (const CardRecord* c : hand) copies.push_back(*c);
    CardList list;
    for (CardRecord& r : copies) list.push_back(&r);
    auto search = [&] {
        CardList left;
        const CombList melds = Scala40::findCombinazionaAuto(list, left, !opened);
        std::vector<size_t> out;
        for (const Combination& m : melds)
            for (const CardRecord* r : m) out.push_back(size_t(r - copies.data()));
        // Sorting gives the caller hand order and is what the binary search below needs.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    std::vector<size_t> out = search();
    // With taken null or not in the hand, t equals hand.size() and the retry is skipped. In a hand
    // of 4 with taken at index 2, a result of 0, 1, 3 would leave only that card to throw, so the
    // search runs again on the other three.
    const size_t t = size_t(std::find(hand.begin(), hand.end(), taken) - hand.begin());
    if (t < hand.size() && out.size() + 1 == hand.size() && !std::binary_search(out.begin(), out.end(), t)) {
        list.erase(list.begin() + long(t));
        out = search();
    }
    // the search leaves a card to throw; a hint never asks for a play the table would refuse
    if (out.size() >= hand.size()) out.clear();
    return out;
}

int throwHint(const play::Position& p, int seat) {
    if (p.over || p.current != seat || seat < 0 || seat > 3) return 0;
    const play::SeatState& me = p.seats[size_t(seat)];
    if (!me.drawn || me.hand.empty()) return 0;
    const play::SeatView v = play::viewOf(p, seat);
    std::vector<int> kept;
    if (!me.opened)
        for (const CardRecord& c : me.hand) {
            const int code = play::codeOf(c);
            if (play::computer::exchangeColumn(v, code) >= 0 || play::computer::layOffColumn(v, code) >= 0)
                kept.push_back(code);
        }
    // the best level's own throw: the last move of its plan for the turn
    const std::vector<play::Move> plan = play::expert::planTurn(v);
    if (!plan.empty() && plan.back().kind == play::MoveKind::Throw && !plan.back().cards.empty())
        return plan.back().cards.front();
    // Reached when the plan is empty or does not end in a throw; kept matters only here.
    return play::computer::throwChoice(v, kept);
}

}  // namespace hint

void BtnSuggerimento::suggerisci() {
    MgrGame* m = mgrGame;
    if (!m || !m->players[0]) return;
    if (m->GetIsCurrPlayerAutomatic()) {
        m->ShowWaitTurnAlert();
        return;
    }
    Giocatore* person = m->players[0];
    auto say = [m](const char* text, float width) {
        if (m->mgrMessage) m->mgrMessage->displayMessage(0, text, false, width, 50);
    };
    if (!person->pescaOK) {
        say(tr("Devi prima pescare"), 300);
        return;
    }
    std::vector<Card*>& hand = person->myDeck->myDeck;
    std::vector<Card*> selected;
    for (Card* c : hand)
        if (c->isSelect()) selected.push_back(c);
    // the second press: the hint is still what is selected, so it is put back
    if (!hinted_.empty() && selected == hinted_) {
        // setSelect flips the state, so calling it on a selected card lowers it.
        for (Card* c : selected) c->setSelect();
        hinted_.clear();
        return;
    }
    hinted_.clear();
    const std::vector<const CardRecord*> records(hand.begin(), hand.end());
    const std::vector<size_t> pick = hint::findHint(records, person->aperturaOk, m->takenFromPile());
    if (pick.empty()) {
        // Without a position the code stays 0, the value for no throw.
        const int code = m->hasPosition() ? hint::throwHint(m->position(), 0) : 0;
        Card* throwIt = nullptr;
        for (Card* c : hand)
            if (play::codeOf(c->valore, c->seme, c->dorso) == code) throwIt = c;
        if (!throwIt) {
            say(tr("Nessuna combinazione da calare"), 480);
            return;
        }
        for (Card* c : selected) c->setSelect();
        throwIt->setSelect();
        hinted_.push_back(throwIt);
        const CardRecord& c = *throwIt;
        const std::string text = trf(play::byArticle(c, N_("Nessuna combinazione da calare: scarta il {0}"),
                                                     N_("Nessuna combinazione da calare: scarta l'{0}"),
                                                     N_("Nessuna combinazione da calare: scarta la {0}")),
                                     play::cardText(c, play::Voice::Written, [](const char* p, const std::vector<std::string>& a) {
                                         return play::italian(tr(p), a);
                                     }));
        say(text.c_str(), 620);
        return;
    }
    // The old selection is lowered first: a card both selected and hinted is flipped twice and so
    // ends up selected.
    for (Card* c : selected) c->setSelect();
    for (size_t i : pick) {
        hand[i]->setSelect();
        hinted_.push_back(hand[i]);
    }
}
