#include "support/reference/Scala40.hpp"

#include <algorithm>
#include <set>
#include <utility>

namespace ref {
namespace {

struct Budget {
    std::uint64_t limit = 0;
    std::uint64_t steps = 0;
    bool active = false;
    bool gaveUp = false;
    bool plainScan = false;
};
thread_local Budget budget;

struct OutOfSteps {};

void step() {
    ++budget.steps;
    if (budget.active && budget.limit != 0 && budget.steps > budget.limit) throw OutOfSteps{};
}

// One public search call: counts its own steps and may give up.
class SearchScope {
public:
    SearchScope() {
        budget.steps = 0;
        budget.gaveUp = false;
        budget.active = true;
    }
    ~SearchScope() { budget.active = false; }
    SearchScope(const SearchScope&) = delete;
    SearchScope& operator=(const SearchScope&) = delete;
};

bool isJolly(const CardRecord* c) { return c->getMyValore() == Scala40::VAL_JOLLY; }

int setPoints(int v) {
    if (v == 1) return 11;
    return std::min(v, 10);
}

// Stable insertion sort: the result is defined for any comparer, total order or not.
template <class Before>
void insertionSort(CardList& cs, Before before) {
    for (std::size_t i = 1; i < cs.size(); ++i) {
        CardRecord* x = cs[i];
        std::size_t j = i;
        while (j > 0 && before(x, cs[j - 1])) {
            cs[j] = cs[j - 1];
            --j;
        }
        cs[j] = x;
    }
}

bool holds(const CardList& cs, const CardRecord* c) {
    return std::any_of(cs.begin(), cs.end(), [c](const CardRecord* o) { return o->sameCard(*c); });
}

CardList without(const CardList& setCard, const Combination& comStart) {
    CardList rest;
    for (CardRecord* c : setCard) {
        if (!holds(comStart, c)) rest.push_back(c);
    }
    return rest;
}

bool sameCards(const Combination& a, const Combination& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i]->sameCard(*b[i])) return false;
    }
    return true;
}

// The generator's second drop rule: a card that shares neither suit nor value with the first real
// card can be in no set and no run with it. Reads the list in its current order.
bool mixedCards(const Combination& newComb) {
    const CardRecord* first = nullptr;
    for (const CardRecord* c : newComb) {
        if (!isJolly(c)) {
            first = c;
            break;
        }
    }
    if (first == nullptr) return false;
    for (const CardRecord* c : newComb) {
        if (!isJolly(c) && c->getMySeme() != first->getMySeme() && c->getMyValore() != first->getMyValore()) return true;
    }
    return false;
}

using CardSetKey = std::pair<std::uint64_t, std::uint64_t>;

int cardIndex(const CardRecord* c) {
    int base = isJolly(c) ? 52 + (c->getMySeme() == 6 ? 1 : 0) : (c->getMyValore() - 1) * 4 + c->getMySeme();
    return base + 54 * (c->getMyDorso() == 1 ? 1 : 0);
}

CardSetKey keyOf(const Combination& comb) {
    CardSetKey k{0, 0};
    for (const CardRecord* c : comb) {
        int i = cardIndex(c);
        if (i < 64) k.first |= std::uint64_t{1} << i;
        else k.second |= std::uint64_t{1} << (i - 64);
    }
    return k;
}

// The same answer as chkEsisteGood over the level built so far, with the same side effects (the
// first accepted combination and the new one are sorted in place whenever the level is not empty),
// but finding a duplicate through the set of the level's card sets instead of a scan.
bool dropCombination(CombList& level, std::set<CardSetKey>& levelKeys, Combination& newComb) {
    if (budget.plainScan) return Scala40::chkEsisteGood(level, newComb);
    if (!level.empty()) {
        Scala40::sortListByValore(level.front());
        Scala40::sortListByValore(newComb);
        if (levelKeys.count(keyOf(newComb)) != 0) return true;
    }
    return mixedCards(newComb);
}

int restLimit(std::size_t restSize) { return restSize == 4 || restSize == 5 ? -1 : 3; }

// The complete split. limitThree selects the three-card limit for rests of 3 or of 6 and more cards;
// the second search of findCombinaziona runs without it.
int splitFrom(const Combination& comStart, const CardList& setCard, CombList& retComb, CardList& retCardKo,
              bool limitThree) {
    int a = Scala40::chkCombinaziona(comStart);
    if (a == 0) return 0;
    retComb.push_back(comStart);
    CardList rest = without(setCard, comStart);
    if (rest.empty()) return a;
    if (rest.size() <= 2) {
        retComb.pop_back();
        return 0;
    }
    Scala40::sortListByValore(rest);
    CombList candidates = Scala40::getComPoss(rest, limitThree ? restLimit(rest.size()) : -1);
    for (const Combination& candidate : candidates) {
        int b = splitFrom(candidate, rest, retComb, retCardKo, limitThree);
        if (b > 0) return a + b;
    }
    retComb.pop_back();
    return 0;
}

int firstMeldsOfSize(const CardList& setCPl, CombList& combCurr, CardList& retKoC, int numInit, int tipoGio,
                     bool limitThree) {
    CardList sorted = setCPl;
    Scala40::sortListByValore(sorted);
    CombList candidates = Scala40::getComPoss(sorted, numInit);
    int best = 0;
    for (const Combination& candidate : candidates) {
        if (static_cast<int>(candidate.size()) != numInit) continue;
        CardList copy = setCPl;
        CombList found;
        if (tipoGio == 1) {
            int points = splitFrom(candidate, copy, found, retKoC, limitThree);
            if (points > 0) {
                combCurr.insert(combCurr.end(), found.begin(), found.end());
                return points;
            }
        } else {
            CardList leftover;
            int points = Scala40::chkGiocataAuto(candidate, copy, found, leftover);
            if (points > 0 && points > best) {
                best = points;
                combCurr = found;
                retKoC = leftover;
            }
        }
    }
    return tipoGio == 1 ? 0 : best;
}

// One pass of the person's split over every first-meld size; anySplit tells whether some size gave a
// complete split at all, whatever its points.
CombList bestSplit(const CardList& cs, bool isApertura, bool limitThree, bool& anySplit) {
    int best = 0;
    CombList result;
    anySplit = false;
    for (int numInit = 3; numInit <= static_cast<int>(cs.size()); ++numInit) {
        CombList found;
        CardList leftover;
        int b = firstMeldsOfSize(cs, found, leftover, numInit, 1, limitThree);
        if (b > 0) anySplit = true;
        if (b > 0 && b > best && (b >= Scala40::VAL_APERTURA || !isApertura)) {
            best = b;
            result = found;
        }
    }
    return result;
}

}  // namespace

int Scala40::sortByValore(const CardRecord* c, const CardRecord* c1) {
    if (c->getMyValore() != c1->getMyValore()) return c->getMyValore() - c1->getMyValore();
    return c->getMySeme() - c1->getMySeme();
}

int Scala40::sortByAppoggio(const CardRecord* c, const CardRecord* c1) {
    if (c->getMyValore() == c1->getMyValore()) return c1->getMySeme() - c->getMySeme();
    return c1->getMyValoreOrdFreez() - c->getMyValoreOrdFreez();
}

void Scala40::sortListByValore(CardList& cs) {
    insertionSort(cs, [](const CardRecord* x, const CardRecord* y) {
        int d = sortByValore(x, y);
        return d < 0 || (d == 0 && x->getMyDorso() < y->getMyDorso());
    });
}

void Scala40::sortListByAppoggio(CardList& cs) {
    insertionSort(cs, [](const CardRecord* x, const CardRecord* y) { return sortByAppoggio(x, y) < 0; });
}

int Scala40::chkCombinaziona(const CardList& cs) {
    step();
    const int n = static_cast<int>(cs.size());
    if (n < 3 || isJolly(cs[0])) return 0;
    auto v = [&cs](int k) { return cs[k]->getMyValore(); };
    auto s = [&cs](int k) { return cs[k]->getMySeme(); };
    int numJolly = 0;

    if (v(0) == v(1) || v(0) == v(2) || v(1) == v(2)) {
        const int V = v(0);
        int S = s(0);
        int P = setPoints(V);
        for (int k = 1; k < n; ++k) {
            CardRecord* c = cs[k];
            if (!isJolly(c) && c->getMyValore() == V && c->getMySeme() != S) {
                S = c->getMySeme();
                P += setPoints(V);
            } else if (isJolly(c)) {
                c->setValoreOrd(V, 5);
                c->setIsJollyTris(true);
                ++numJolly;
                P += setPoints(V);
            } else {
                P = 0;
                break;
            }
        }
        if (numJolly == 1 && n <= 4) {
            bool used[4] = {false, false, false, false};
            for (const CardRecord* c : cs) {
                if (!isJolly(c) && c->getMySeme() >= 0 && c->getMySeme() <= 3) used[c->getMySeme()] = true;
            }
            int free = 0;
            while (free < 4 && used[free]) ++free;
            for (CardRecord* c : cs) {
                if (isJolly(c)) {
                    if (free < 4) {
                        c->setValoreOrd(v(0), free);
                        c->setIsJollyTris(true);
                    }
                    break;
                }
            }
        }
        if (n >= 5) P = 0;
        return numJolly > 1 ? 0 : P;
    }

    // run: an ace in front waits for the end, where it turns out low or high
    const bool aceFirst = v(0) == 1;
    int start = aceFirst ? 2 : 1;
    int V = aceFirst ? v(1) : v(0);
    const int S = aceFirst ? s(1) : s(0);
    int P = std::min(V, 10);
    bool jollyPlaced = false;
    CardRecord* last = cs[n - 1];
    for (int k = start; k < n; ++k) {
        CardRecord* c = cs[k];
        if (!isJolly(c) && c->getMySeme() == S && c->getMyValore() == V + 1) {
            V = c->getMyValore();
            P += std::min(V, 10);
        } else if (!isJolly(c) && c->getMySeme() == S) {
            bool jollyFits = isJolly(last) && (last->getValoreOrdFreez() == -1 || last->getValoreOrdFreez() == V + 1);
            if (jollyPlaced || c->getMyValore() != V + 2 || !jollyFits) return 0;
            V = c->getMyValore();
            last->setValoreOrd(V - 1, S);
            last->setIsJollyTris(false);
            jollyPlaced = true;
            P += std::min(V, 10) + std::min(V - 1, 10);
        } else if (!isJolly(c)) {
            return 0;
        } else {
            ++numJolly;
            if (!jollyPlaced && c->getValoreOrdFreez() == -1) {
                int stands;
                int worth;
                if (V == 12) {
                    stands = 13;
                    worth = 10;
                } else if (V == 13) {
                    if (aceFirst) {
                        stands = v(1) - 1;
                        worth = stands <= 9 ? stands : 10;
                    } else {
                        stands = 14;
                        worth = 10;
                    }
                } else {
                    stands = V + 1;
                    worth = std::min(V + 1, 10);
                    if (aceFirst && V == 3 && cs[k - 2]->getMyValore() != 2) {
                        stands = 2;
                        worth = 2;
                    }
                }
                c->setValoreOrd(stands, S);
                c->setIsJollyTris(false);
                jollyPlaced = true;
                P += worth;
            }
        }
    }
    if (aceFirst && P > 0) {
        CardRecord* ace = cs[0];
        const CardRecord* beforeLast = cs[n - 2];
        if (ace->getMySeme() != s(1)) {
            P = 0;
        } else if (v(1) == 2 || (v(1) == 3 && isJolly(last) && last->getMyValoreOrd() == 2)) {
            ace->setValoreOrd(1, ace->getMySeme());
            ace->setIsJollyTris(false);
            P += 1;
        } else if (last->getMyValore() == 13 || beforeLast->getMyValore() == 13 ||
                   (beforeLast->getMyValore() == 12 && isJolly(last) && last->getMyValoreOrd() == 13)) {
            ace->setValoreOrd(14, ace->getMySeme());
            ace->setIsJollyTris(false);
            P += 10;
        } else {
            P = 0;
        }
    }
    return numJolly > 1 ? 0 : P;
}

int Scala40::chkGiocata(const CardList& cs, bool okAper, bool isAttacco) {
    int points = chkCombinaziona(cs);
    if (points == 0) return 2;
    if (isAttacco) return okAper ? 0 : 1;
    if (okAper) return 0;
    return points < VAL_APERTURA ? 2 : 0;
}

CombList Scala40::findCombinaziona(const CardList& cs, bool isApertura) {
    SearchScope scope;
    try {
        bool anySplit = false;
        CombList result = bestSplit(cs, isApertura, true, anySplit);
        // The three-card limit can miss a split that exists; a valid play must not be refused for it.
        if (!anySplit) result = bestSplit(cs, isApertura, false, anySplit);
        return result;
    } catch (const OutOfSteps&) {
        budget.gaveUp = true;
        return {};
    }
}

int Scala40::chkGetJolly(const CardList& cApp, CardRecord* cs) {
    for (std::size_t i = 0; i < cApp.size(); ++i) {
        const CardRecord* c = cApp[i];
        if (!isJolly(c) || c->getMySemeOrder() != cs->getMySeme()) continue;
        if (cs->getMyValore() == c->getMyValoreOrdFreez()) return static_cast<int>(i);
        if (c->getMyValoreOrdFreez() == 14 && cs->getMyValore() == 1) {
            // the ace takes the joker's place after the king
            cs->setValoreOrd(c->getMyValoreOrd(), c->getMySemeOrder());
            return static_cast<int>(i);
        }
    }
    return -1;
}

CombList Scala40::findCombinazionaAuto(const CardList& cs, CardList& koCardS, bool isApertura) {
    SearchScope scope;
    try {
        int best = 0;
        CombList result;
        bool stop = false;
        for (int numInit = 3; numInit <= static_cast<int>(cs.size()); ++numInit) {
            koCardS.clear();
            CombList found;
            int b = getCombinazioni(cs, found, koCardS, numInit, 2);
            if (b >= 1) {
                stop = false;
                // a chain that takes every card leaves nothing to throw
                if ((isApertura && b < VAL_APERTURA) || koCardS.empty()) continue;
                stop = true;
                if (b > best) {
                    best = b;
                    result = found;
                }
            } else {
                if (stop) break;
                stop = true;
            }
        }
        return result;
    } catch (const OutOfSteps&) {
        budget.gaveUp = true;
        koCardS.clear();
        return {};
    }
}

int Scala40::getCombinazioni(const CardList& setCPl, CombList& combCurr, CardList& retKoC, int numInit,
                             int tipoGio) {
    return firstMeldsOfSize(setCPl, combCurr, retKoC, numInit, tipoGio, true);
}

int Scala40::chkGiocata(const Combination& comStart, const CardList& setCard, CombList& retComb,
                        CardList& retCardKo) {
    return splitFrom(comStart, setCard, retComb, retCardKo, true);
}

int Scala40::chkGiocataAuto(const Combination& comStart, const CardList& setCard, CombList& retComb,
                            CardList& retCardKo) {
    int a = chkCombinaziona(comStart);
    if (a == 0) return 0;
    retComb.push_back(comStart);
    CardList rest = without(setCard, comStart);
    retCardKo = rest;
    if (rest.size() < 3) return a;
    sortListByValore(rest);
    CombList candidates = getComPoss(rest, restLimit(rest.size()));
    for (const Combination& candidate : candidates) {
        CardList fresh;
        int b = chkGiocataAuto(candidate, rest, retComb, fresh);
        if (b > 0) {
            retCardKo = fresh;
            return a + b;
        }
    }
    return a;
}

CombList Scala40::getComPoss(const CardList& setC, int numInit) {
    CombList previous;
    for (CardRecord* c : setC) previous.push_back(Combination{c});
    // A level is final once the next one starts, so the kept levels can be joined at the end.
    std::vector<CombList> kept;
    for (int size = 2;; ++size) {
        CombList level;
        std::set<CardSetKey> levelKeys;
        for (const Combination& old : previous) {
            for (CardRecord* c : setC) {
                if (holds(old, c)) continue;
                Combination newComb = old;
                newComb.push_back(c);
                step();
                if (dropCombination(level, levelKeys, newComb)) continue;
                levelKeys.insert(keyOf(newComb));
                level.push_back(std::move(newComb));
            }
        }
        if (level.empty()) break;
        if (size >= 3) kept.push_back(level);
        previous = std::move(level);
        if (size == numInit) break;
    }
    CombList result;
    for (CombList& level : kept) {
        for (Combination& comb : level) result.push_back(std::move(comb));
    }
    return result;
}

bool Scala40::chkEsisteGood(CombList& comSave, Combination& newComb) {
    for (Combination& saved : comSave) {
        if (saved.size() != newComb.size()) continue;
        sortListByValore(saved);
        sortListByValore(newComb);
        if (sameCards(saved, newComb)) return true;
    }
    return mixedCards(newComb);
}

void Scala40::setStepLimit(std::uint64_t steps) { budget.limit = steps; }
bool Scala40::gaveUp() { return budget.gaveUp; }
std::uint64_t Scala40::lastSteps() { return budget.steps; }
void Scala40::setPlainDuplicateScan(bool on) { budget.plainScan = on; }

int findDiscardIndex(const CardList& cs, const CardList& ctGood, std::vector<int>* scores) {
    if (scores != nullptr) scores->clear();
    int chosen = -1;
    int lowest = 0;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const CardRecord* c = cs[i];
        int score;
        if (isJolly(c)) {
            score = 14 + 200;
        } else {
            score = c->getMyValore() == 1 ? 10 : c->getMyValore();
            bool good = std::any_of(ctGood.begin(), ctGood.end(), [c](const CardRecord* g) {
                return g->getMyValore() == c->getMyValore() && g->getMySeme() == c->getMySeme();
            });
            if (good) score += 100;
            int partners = 0;
            for (std::size_t j = 0; j < cs.size(); ++j) {
                const CardRecord* o = cs[j];
                if (j == i || isJolly(o)) continue;
                if (o->getMyValore() == c->getMyValore() && o->getMySeme() != c->getMySeme() && partners < 4) {
                    score += 15;
                    ++partners;
                }
                if (o->getMySeme() == c->getMySeme()) score += 5;
                if (o->getMyValore() == c->getMyValore() && o->getMySeme() == c->getMySeme()) score -= 30;
            }
        }
        if (scores != nullptr) scores->push_back(score);
        if (chosen == -1 || score < lowest) {
            chosen = static_cast<int>(i);
            lowest = score;
        }
    }
    return chosen;
}

}  // namespace ref
