// Taking back the person's moves of the turn. The lists and the records change in one step; the
// cards then glide to where the restored lists put them.

#include "game/UndoJournal.hpp"

#include <algorithm>
#include <set>

#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "game/MgrGame.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "players/Giocatore.hpp"
#include "table/MyTable.hpp"
#include "ui/MgrMessage.hpp"

namespace {

constexpr float kUndoSpeed = 0.45f;

bool holds(const std::vector<Card*>& list, const Card* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

UndoStep MgrGame::undoSnapshot(int kind) const {
    UndoStep st;
    st.kind = UndoStep::Kind(kind);
    const Giocatore* p = players[0];
    st.hand = p->myDeck->myDeck;
    st.columns = myTable->colAppo;
    st.aperturaOk = p->aperturaOk;
    st.position = model_;
    auto keep = [&](Card* c) {
        st.records.push_back({c, c->valoreOrd, c->mySemeOrder, c->valoreOrdFreez, c->mySemeOrderFreez, c->myIdxColApp,
                              c->isJollyTris, c->isEvidence});
    };
    for (Card* c : st.hand) keep(c);
    for (const auto& [k, col] : st.columns)
        for (Card* c : col) keep(c);
    return st;
}

void MgrGame::undoRecord(UndoStep st) { undoJournal.push(std::move(st)); }

bool MgrGame::canUndo() const {
    if (undoJournal.empty() || !gameStarted || idxCurrPl != 0 || movePending()) return false;
    const Giocatore* p = players[0];
    if (!p || p->automatic || !p->pescaOK) return false;
    if (mgrMessage && mgrMessage->panelShown()) return false;
    // cards still on their way would land over the restored places
    for (const Card* c : p->myDeck->myDeck)
        if (c->isMoveOn()) return false;
    for (const auto& [k, col] : myTable->colAppo)
        for (const Card* c : col)
            if (c->isMoveOn()) return false;
    return true;
}

bool MgrGame::undo() {
    if (!canUndo()) return false;
    UndoStep st = undoJournal.pop();
    Giocatore* p = players[0];
    DeckPl* d = p->myDeck;

    // the cards whose place changes: where they show now, for the glides' start
    const std::vector<Card*> handNow = d->myDeck;
    const MyTable::Columns tableNow = myTable->colAppo;
    // The hand the game held then, card for card: among the row, the cards coming back from the
    // table, and a card still on its way in (taken from the pile just before), which has to stay.
    model_ = st.position;
    std::vector<Card*> pool = handNow;
    for (const auto& [k, col] : tableNow) pool.insert(pool.end(), col.begin(), col.end());
    gameObject()->scene().forEachLive([&](GameObject& o) {
        Card* c = o.getComponent<Card>();
        if (c && c->moveTarget() == d && !holds(pool, c)) pool.push_back(c);
    });
    std::vector<Card*> hand;
    for (const CardRecord& r : model_.seats[0].hand)
        for (Card* c : pool)
            if (c->sameCard(r) && !holds(hand, c)) {
                hand.push_back(c);
                break;
            }
    std::vector<Card*> toHand;
    for (Card* c : hand)
        if (!holds(handNow, c) && !c->moveTarget()) toHand.push_back(c);

    // one step: lists, records, the opening
    d->myDeck = hand;
    myTable->colAppo = st.columns;
    p->aperturaOk = st.aperturaOk;
    syncFlags();
    for (const auto& observe : undoObservers) observe(0);
    for (const UndoStep::Records& r : st.records) {
        Card* c = r.card;
        c->valoreOrd = r.valoreOrd;
        c->mySemeOrder = r.mySemeOrder;
        c->valoreOrdFreez = r.valoreOrdFreez;
        c->mySemeOrderFreez = r.mySemeOrderFreez;
        c->myIdxColApp = r.myIdxColApp;
        c->isJollyTris = r.isJollyTris;
    }

    // the hand: laid out at once, then the returning cards glide from the table to their places
    std::vector<Vec3> from;
    for (Card* c : toHand) from.push_back(c->myObj->localPosition);
    for (Card* c : d->myDeck) {
        c->setIsSelect(true);
        c->setNoSelect();
        c->setEnableDrag(true);
    }
    d->reSort();
    for (const UndoStep::Records& r : st.records)
        if (holds(st.hand, r.card)) r.card->setEvidence(r.isEvidence);
    for (size_t i = 0; i < toHand.size(); ++i) {
        Card* c = toHand[i];
        const Vec3 to = c->myObj->localPosition;
        c->myObj->localPosition = from[i];
        c->moveCard(to.x, to.y, kUndoSpeed, false);
    }

    // the table: each column that changed is laid out again where it stood
    const int n = int(myTable->colAppo.size());
    for (auto& [k, col] : myTable->colAppo) {
        auto was = tableNow.find(k);
        if (was != tableNow.end() && was->second == col) continue;
        const float x = myTable->xPrimaCol + myTable->columnStep(n) * float(k);
        const float dy = myTable->cardStep(int(col.size()));
        for (size_t i = 0; i < col.size(); ++i) {
            Card* c = col[i];
            c->setNoSelect();
            c->setIsSelect(false);
            c->setEnableDrag(false);
            c->setEvidence(false);
            c->setSortingOrder(int(i) + MyTable::ORDER_FIRST_CARD);
            c->moveCard(x, myTable->yPrimaCol - dy * float(i), kUndoSpeed, false);
        }
    }
    myTable->reposition(myTable->colAppo);
    // a resume must not bring back what was taken back
    saveAfterMove();
    return true;
}
