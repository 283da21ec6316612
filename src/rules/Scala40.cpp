#include "rules/Scala40.hpp"

#include <cstddef>

#include "rules/CardAccess.hpp"
#include "rules/FastSearch.hpp"
#include "rules/LiteralSearch.hpp"
#include "rules/MeldCheck.hpp"

int Scala40::sortByValore(const CardRecord* c, const CardRecord* c1) {
    if (c->valore != c1->valore) return c->valore - c1->valore;
    return c->seme - c1->seme;
}

int Scala40::sortByAppoggio(const CardRecord* c, const CardRecord* c1) {
    if (c->valore == c1->valore) return c1->seme - c->seme;
    return c1->getMyValoreOrdFreez() - c->getMyValoreOrdFreez();
}

// Stable insertion sort by value, suit and back. Stable, so that even a list holding one card twice
// comes out in a defined order.
void Scala40::sortListByValore(CardList& cs) {
    for (std::size_t i = 1; i < cs.size(); ++i) {
        CardRecord* x = cs[i];
        std::size_t j = i;
        while (j > 0 && valoreKeyLess(x, cs[j - 1])) {
            cs[j] = cs[j - 1];
            --j;
        }
        cs[j] = x;
    }
}

// A set's joker frozen at 7 compares equal to 7a and to 7b, which differ: no strict weak order, so
// std::sort is out. An insertion sort that moves a card only past cards it strictly precedes is
// defined for any comparer, and keeps equal cards in the order they came.
void Scala40::sortListByAppoggio(CardList& cs) {
    for (std::size_t i = 1; i < cs.size(); ++i) {
        CardRecord* x = cs[i];
        std::size_t j = i;
        while (j > 0 && sortByAppoggio(x, cs[j - 1]) < 0) {
            cs[j] = cs[j - 1];
            --j;
        }
        cs[j] = x;
    }
}

int Scala40::chkCombinaziona(const CardList& cs) {
    CardListAccess access{cs};
    return meldcheck::check(access);
}

int Scala40::chkGiocata(const CardList& cs, bool okAper, bool isAttacco) {
    const int points = chkCombinaziona(cs);
    if (points == 0) return 2;
    if (isAttacco) return okAper ? 0 : 1;
    if (okAper) return 0;
    return points < VAL_APERTURA ? 2 : 0;
}

CombList Scala40::findCombinaziona(const CardList& cs, bool isApertura) {
    if (cs.size() > MAX_SEARCH_CARDS) return {};
    if (fastsearch::applies(cs)) return fastsearch::findCombinaziona(cs, isApertura);
    return literal::findCombinaziona(cs, isApertura);
}

int Scala40::chkGetJolly(const CardList& cApp, CardRecord* cs) {
    for (std::size_t i = 0; i < cApp.size(); ++i) {
        CardRecord* j = cApp[i];
        if (j->getMyValore() != VAL_JOLLY || j->getMySemeOrder() != cs->getMySeme()) continue;
        if (cs->getMyValore() == j->getMyValoreOrdFreez()) return static_cast<int>(i);
        if (j->getMyValoreOrdFreez() == VAL_JOLLY && cs->getMyValore() == 1) {
            // the ace takes the joker's place after the king
            cs->setValoreOrd(j->getMyValoreOrd(), j->getMySemeOrder());
            return static_cast<int>(i);
        }
    }
    return -1;
}

CombList Scala40::findCombinazionaAuto(const CardList& cs, CardList& koCardS, bool isApertura) {
    if (cs.size() > MAX_SEARCH_CARDS) {
        koCardS.clear();
        return {};
    }
    if (fastsearch::applies(cs)) return fastsearch::findCombinazionaAuto(cs, koCardS, isApertura);
    return literal::findCombinazionaAuto(cs, koCardS, isApertura);
}
