// The computer seats' direct moves on the table: laying one card off and taking a joker back. They
// ask the same rules as the person's presses and change the table through the same table calls.

#include <algorithm>

#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "game/MgrGame.hpp"
#include "players/Giocatore.hpp"
#include "rules/Scala40.hpp"
#include "table/MyTable.hpp"

namespace {

CardList recordsOf(const std::vector<Card*>& cs) {
    CardList out;
    out.reserve(cs.size());
    for (Card* c : cs) out.push_back(c);
    return out;
}

std::vector<Card*> sortedBy(std::vector<Card*> cs, void (*sort)(CardList&)) {
    CardList l = recordsOf(cs);
    sort(l);
    for (size_t i = 0; i < l.size(); ++i) cs[i] = static_cast<Card*>(l[i]);
    return cs;
}

// The meld check writes what jokers and aces stand for. A trial that lays nothing must not leave its
// guesses on the table's meld: the joker rule reads the represented suit, and a probe's guess (in a
// set, another missing suit) would change which card frees the joker. Only a lay-off keeps what its
// check wrote.
struct Trial {
    struct Saved {
        Card* card;
        int valoreOrd, mySemeOrder;
        bool isJollyTris;
    };
    std::vector<Saved> saved;
    std::vector<Card*> list;
    bool fits = false;

    Trial(const std::vector<Card*>& column, Card* cs) {
        list = column;
        list.push_back(cs);
        for (Card* c : list) saved.push_back({c, c->valoreOrd, c->mySemeOrder, c->isJollyTris});
        list = sortedBy(list, Scala40::sortListByValore);
        fits = MgrGame::chkAppoggio(list);
        if (!fits) restore();
    }
    void restore() const {
        for (const Saved& s : saved) {
            s.card->valoreOrd = s.valoreOrd;
            s.card->mySemeOrder = s.mySemeOrder;
            s.card->isJollyTris = s.isJollyTris;
        }
    }
};

bool inHand(const Giocatore* p, const Card* c) {
    const std::vector<Card*>& h = p->myDeck->myDeck;
    return std::find(h.begin(), h.end(), c) != h.end();
}

}  // namespace

int MgrGame::getNumeroComTavolo() const { return myTable ? int(myTable->colAppo.size()) : 0; }

int MgrGame::verifyAppoggioAuto(Card* cs) {
    if (idxCurrPl == -1 || !cs || movePending()) return 2;
    const Giocatore* p = players[size_t(idxCurrPl)];
    const int n = getNumeroComTavolo();
    for (int k = 0; k < n; ++k) {
        auto it = myTable->colAppo.find(k);
        if (it == myTable->colAppo.end()) continue;
        const Trial t(it->second, cs);
        t.restore();
        if (t.fits) return p->aperturaOk ? 0 : 1;
    }
    return 2;
}

int MgrGame::clickAppoggioAuto(Card* cs) {
    if (idxCurrPl == -1 || !cs || movePending()) return 2;
    const int s = idxCurrPl;
    Giocatore* p = players[size_t(s)];
    if (!inHand(p, cs)) return 2;
    const int n = getNumeroComTavolo();
    for (int k = 0; k < n; ++k) {
        auto it = myTable->colAppo.find(k);
        if (it == myTable->colAppo.end()) continue;
        Trial t(it->second, cs);
        if (!t.fits) continue;
        if (!p->aperturaOk) {
            t.restore();
            return 1;
        }
        if (!keepsAThrow(p, {cs})) {
            t.restore();
            return 2;
        }
        if (!cs->isSelect()) cs->setSelect();
        if (s == 1 || s == 3) cs->setVertical();
        cs->setVisible(true);
        // only this card leaves the hand, whatever else may be selected
        p->remoCard(cs);
        cs->setNoSelect();
        cs->setEnableDrag(false);
        cs->setEvidence(false);
        // what the trial has just written on the jokers and aces is frozen before the column is sorted
        layOnColumn(t.list, k);
        p->reSortDeck();
        return 0;
    }
    return 2;
}

bool MgrGame::chkJollyAuto(Card* c) {
    if (idxCurrPl == -1 || !c) return false;
    const int n = getNumeroComTavolo();
    for (int k = 0; k < n; ++k) {
        auto it = myTable->colAppo.find(k);
        if (it == myTable->colAppo.end()) continue;
        if (jokerFreedBy(recordsOf(it->second), c) != -1) return true;
    }
    return false;
}

bool MgrGame::chkGetJollyAuto(Card* c) {
    if (idxCurrPl == -1 || !c || movePending()) return false;
    Giocatore* p = players[size_t(idxCurrPl)];
    if (!inHand(p, c)) return false;
    const int n = getNumeroComTavolo();
    for (int k = 0; k < n; ++k) {
        auto it = myTable->colAppo.find(k);
        if (it == myTable->colAppo.end()) continue;
        const int idx = jokerFreedBy(recordsOf(it->second), c);
        if (idx == -1) continue;
        if (!c->isSelect()) c->setSelect();
        getJolly(k, c, idx);
        return true;
    }
    return false;
}
