#pragma once

#include "rules/CardList.hpp"

// Meld-check accessor over real cards: reads and writes the cards' own records.
struct CardListAccess {
    const CardList& cs;
    int size() const { return static_cast<int>(cs.size()); }
    int val(int k) const { return cs[k]->getMyValore(); }
    int suit(int k) const { return cs[k]->getMySeme(); }
    int freez(int k) const { return cs[k]->getValoreOrdFreez(); }
    int myValOrd(int k) const { return cs[k]->getMyValoreOrd(); }
    void write(int k, int valoreOrd, int semeOrder, bool tris) const {
        cs[k]->setValoreOrd(valoreOrd, semeOrder);
        cs[k]->setIsJollyTris(tris);
    }
};

// Sort key of `sortByValore` with the copy rule: value, then suit, then back (first pack first).
inline bool valoreKeyLess(const CardRecord* a, const CardRecord* b) {
    if (a->valore != b->valore) return a->valore < b->valore;
    if (a->seme != b->seme) return a->seme < b->seme;
    return a->dorso < b->dorso;
}
