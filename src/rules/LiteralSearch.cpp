/*
 * Searches a hand for melds by plain trial: the generator grows candidate lists card by card,
 * Scala40::chkCombinaziona scores them, and the cards of a meld are removed before the rest is
 * searched the same way. The complete split backtracks until no card is left over; the greedy
 * chain keeps the first meld it meets in a rest and reports the leftovers. Both run per size of
 * the first meld, and a score of 0 means no play.
 */
#include "rules/LiteralSearch.hpp"

#include <cstddef>
#include <deque>

#include "rules/Scala40.hpp"

namespace literal {
namespace {

bool holds(const CardList& cs, const CardRecord* c) {
    for (const CardRecord* x : cs) {
        if (x->sameCard(*c)) return true;
    }
    return false;
}

CardList without(const CardList& setCard, const CardList& comb) {
    CardList rest;
    for (CardRecord* c : setCard) {
        if (!holds(comb, c)) rest.push_back(c);
    }
    return rest;
}

// Combinations live in one store so that the in-place sorts of the duplicate test reach every list
// that refers to them, as they would with shared lists.
struct Generator {
    std::deque<Combination> store;

    // True means drop newComb: this level already has the same cards, or a card shares neither
    // suit nor value with the first non-joker. Comparing sorts both lists in place, so a kept
    // candidate may come back reordered.
    bool chkEsisteGood(const std::vector<std::size_t>& comSave, Combination& newComb) {
        for (std::size_t idx : comSave) {
            Combination& old = store[idx];
            if (old.size() != newComb.size()) continue;
            Scala40::sortListByValore(old);
            Scala40::sortListByValore(newComb);
            bool same = true;
            for (std::size_t k = 0; k < old.size() && same; ++k) same = old[k]->sameCard(*newComb[k]);
            if (same) return true;
        }
        const CardRecord* first = nullptr;
        for (const CardRecord* c : newComb) {
            if (c->getMyValore() == Scala40::VAL_JOLLY) continue;
            if (!first) {
                // Cards are compared with the first real card, not with one another: a 5 of suit
                // 0, a 5 of suit 1 and a 9 of suit 0 pass, and are left for the meld check to
                // refuse.
                first = c;
            } else if (c->getMySeme() != first->getMySeme() && c->getMyValore() != first->getMyValore()) {
                return true;
            }
        }
        return false;
    }

    // numInit caps the size, -1 meaning no cap: with 3 the loop builds pairs, then triples, and
    // stops.
    CombList getComPoss(const CardList& setC, int numInit) {
        std::vector<std::size_t> level;
        std::vector<std::size_t> result;
        for (CardRecord* c : setC) {
            store.push_back({c});
            level.push_back(store.size() - 1);
        }
        std::size_t size = 1;
        while (!level.empty() && !(numInit != -1 && size >= static_cast<std::size_t>(numInit))) {
            std::vector<std::size_t> next;
            for (std::size_t base : level) {
                for (CardRecord* c : setC) {
                    if (holds(store[base], c)) continue;
                    Combination comb = store[base];
                    comb.push_back(c);
                    if (chkEsisteGood(next, comb)) continue;
                    store.push_back(std::move(comb));
                    next.push_back(store.size() - 1);
                    if (size + 1 >= 3) result.push_back(store.size() - 1);
                }
            }
            level = std::move(next);
            ++size;
        }
        CombList out;
        for (std::size_t idx : result) out.push_back(store[idx]);
        return out;
    }
};

CombList getComPoss(const CardList& setC, int numInit) {
    Generator g;
    return g.getComPoss(setC, numInit);
}

// Four or five cards cannot part into two melds of three or more, so they may be taken whole. A
// rest of 7 gives up 3 first and then meets the uncapped 4.
int restLimit(std::size_t restSize, bool unlimited) {
    return (unlimited || restSize == 4 || restSize == 5) ? -1 : 3;
}

// the complete split
int chkGiocata(const Combination& comStart, const CardList& setCard, CombList& retComb, bool unlimited) {
    const int a = Scala40::chkCombinaziona(comStart);
    if (a == 0) return 0;
    // retComb works as a stack: each failing path below pops this meld again, so a return of 0
    // leaves the list as the caller passed it.
    retComb.push_back(comStart);
    CardList rest = without(setCard, comStart);
    if (rest.empty()) return a;
    if (rest.size() <= 2) {
        retComb.pop_back();
        return 0;
    }
    // The order of the rest decides the order of the candidates, and so which split is found
    // first.
    Scala40::sortListByValore(rest);
    for (const Combination& cand : getComPoss(rest, restLimit(rest.size(), unlimited))) {
        const int b = chkGiocata(cand, rest, retComb, unlimited);
        if (b > 0) return a + b;
    }
    retComb.pop_back();
    return 0;
}

// the greedy chain
int chkGiocataAuto(const Combination& comStart, const CardList& setCard, CombList& retComb, CardList& retCardKo) {
    const int a = Scala40::chkCombinaziona(comStart);
    if (a == 0) return 0;
    retComb.push_back(comStart);
    CardList rest = without(setCard, comStart);
    // Copied before the sort, so when no further meld follows, the leftovers keep the order of
    // setCard.
    retCardKo = rest;
    if (rest.size() < 3) return a;
    Scala40::sortListByValore(rest);
    for (const Combination& cand : getComPoss(rest, restLimit(rest.size(), false))) {
        // A candidate that is no meld returns before touching retComb or fresh, so nothing has to
        // be undone here.
        CardList fresh;
        const int b = chkGiocataAuto(cand, rest, retComb, fresh);
        if (b > 0) {
            retCardKo = fresh;
            return a + b;
        }
    }
    return a;
}

// Tries first melds of exactly numInit cards. With tipoGio 1 the first complete split is returned
// at once; otherwise the greedy chains are compared and the first with the highest points stays. A
// return of 0 leaves combCurr and retKoC untouched.
int getCombinazioni(const CardList& setCPl, CombList& combCurr, CardList& retKoC, int numInit, int tipoGio,
                    bool unlimited) {
    CardList sorted = setCPl;
    Scala40::sortListByValore(sorted);
    int best = 0;
    for (const Combination& cand : getComPoss(sorted, numInit)) {
        if (cand.size() != static_cast<std::size_t>(numInit)) continue;
        CombList found;
        if (tipoGio == 1) {
            const int points = chkGiocata(cand, setCPl, found, unlimited);
            if (points > 0) {
                combCurr.insert(combCurr.end(), found.begin(), found.end());
                return points;
            }
        } else {
            CardList ko;
            const int b = chkGiocataAuto(cand, setCPl, found, ko);
            if (b > 0 && b > best) {
                best = b;
                combCurr = found;
                retKoC = ko;
            }
        }
    }
    return best;
}

CombList findSplit(const CardList& cs, bool isApertura, bool unlimited) {
    int best = 0;
    CombList result;
    for (std::size_t numInit = 3; numInit <= cs.size(); ++numInit) {
        CombList found;
        CardList ko;
        const int b = getCombinazioni(cs, found, ko, static_cast<int>(numInit), 1, unlimited);
        // Strictly greater: on equal points the split with the smaller first meld stays.
        if (b > 0 && b > best && (b >= Scala40::VAL_APERTURA || !isApertura)) {
            best = b;
            result = found;
        }
    }
    return result;
}

}  // namespace

CombList findCombinaziona(const CardList& cs, bool isApertura) {
    CombList result = findSplit(cs, isApertura, false);
    // Only when the three-card search would refuse (see FastSearch.cpp).
    if (result.empty()) result = findSplit(cs, isApertura, true);
    return result;
}

CombList findCombinazionaAuto(const CardList& cs, CardList& koCardS, bool isApertura) {
    int best = 0;
    CombList result;
    bool stop = false;
    for (std::size_t numInit = 3; numInit <= cs.size(); ++numInit) {
        koCardS.clear();
        CombList found;
        const int b = getCombinazioni(cs, found, koCardS, static_cast<int>(numInit), 2, false);
        if (b >= 1) {
            stop = false;
            if ((isApertura && b < Scala40::VAL_APERTURA) || koCardS.empty()) continue;
            stop = true;
            if (b > best) {
                best = b;
                result = found;
            }
        } else {
            // A size without a play ends the search if the size before had none either or gave a
            // play that counted; after a play that was passed over, one empty size is tolerated.
            if (stop) break;
            stop = true;
        }
    }
    return result;
}

}  // namespace literal
