// The computer seats' direct moves on the table: laying one card off and taking a joker back, asked
// of the game in play as every other move is, then shown.

#include <algorithm>

#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "game/MgrGame.hpp"
#include "play/CardCodes.hpp"
#include "play/Computer.hpp"
#include "play/Rules.hpp"
#include "players/Giocatore.hpp"
#include "table/MyTable.hpp"

namespace {

bool inHand(const Giocatore* p, const Card* c) {
    const std::vector<Card*>& h = p->myDeck->myDeck;
    return std::find(h.begin(), h.end(), c) != h.end();
}

CardRecord recordOf(const Card* c) { return CardRecord(c->valore, c->seme, c->dorso); }
int codeOfCard(const Card* c) { return play::codeOf(c->valore, c->seme, c->dorso); }

}  // namespace

int MgrGame::getNumeroComTavolo() const { return myTable ? int(myTable->colAppo.size()) : 0; }

// The fit is looked for before the opening, so 1 is given only when some column would take the
// card. Nothing is changed here.
int MgrGame::verifyAppoggioAuto(Card* cs) {
    if (idxCurrPl == -1 || !cs || movePending()) return 2;
    if (play::computer::firstFittingColumn(model_.table, recordOf(cs)) < 0) return 2;
    return players[size_t(idxCurrPl)]->aperturaOk ? 0 : 1;
}

int MgrGame::clickAppoggioAuto(Card* cs, int column) {
    if (idxCurrPl == -1 || !cs || movePending()) return 2;
    const int s = idxCurrPl;
    Giocatore* p = players[size_t(s)];
    if (!inHand(p, cs)) return 2;
    const int k = column >= 0 ? column : play::computer::layOffColumn(play::viewOf(model_, s), codeOfCard(cs));
    // Also stops a column number passed in by the caller from indexing past the table.
    if (k < 0 || size_t(k) >= model_.table.size()) return 2;
    if (!p->aperturaOk) return 1;
    // The position moves first: a refusal leaves the scene untouched, and after acceptance the
    // column in model_ already holds the card while the scene's column does not.
    if (!modelMove(play::Move{play::MoveKind::LayOff, k, {codeOfCard(cs)}}).ok()) return 2;
    if (s == 1 || s == 3) cs->setVertical();
    cs->setVisible(true);
    // only this card leaves the hand, whatever else may be selected
    p->remoCard(cs);
    cs->setNoSelect();
    cs->setEnableDrag(false);
    cs->setEvidence(false);
    std::vector<Card*> col;
    const std::vector<Card*>& was = myTable->getColApp(k);
    for (const CardRecord& r : model_.table[size_t(k)]) {
        // The new card is matched first because the old column lacks it, and a failed search would
        // be dereferenced. Laying an 8 on 5 6 7 finds three cards in the old column and takes the
        // fourth from cs.
        Card* c = r.sameCard(*cs) ? cs : *std::find_if(was.begin(), was.end(), [&](const Card* o) { return o->sameCard(r); });
        // The scene's cards take over the order and frozen values the position settled on, so both
        // agree on what a joker or ace stands for.
        c->valoreOrd = r.valoreOrd;
        c->mySemeOrder = r.mySemeOrder;
        c->valoreOrdFreez = r.valoreOrdFreez;
        c->mySemeOrderFreez = r.mySemeOrderFreez;
        c->isJollyTris = r.isJollyTris;
        col.push_back(c);
    }
    myTable->execAttacco(col, k);
    p->reSortDeck();
    return 0;
}

// Only a question: unlike chkGetJollyAuto, it checks neither the hand nor a move under way.
bool MgrGame::chkJollyAuto(Card* c) {
    if (idxCurrPl == -1 || !c) return false;
    return play::computer::firstJokerColumn(model_.table, recordOf(c)) != -1;
}

bool MgrGame::chkGetJollyAuto(Card* c, int column) {
    if (idxCurrPl == -1 || !c || movePending()) return false;
    Giocatore* p = players[size_t(idxCurrPl)];
    if (!inHand(p, c)) return false;
    const int k = column >= 0 ? column : play::computer::exchangeColumn(play::viewOf(model_, idxCurrPl), codeOfCard(c));
    if (k < 0) return false;
    const int idx = play::exchangeIndex(model_, k, codeOfCard(c));
    if (idx < 0) return false;
    // setSelect toggles, so calling it on a selected card would deselect it.
    if (!c->isSelect()) c->setSelect();
    // The exchange runs as a timed task, so true means it was asked for, not that its cards have
    // settled.
    getJolly(k, c, idx);
    return true;
}
