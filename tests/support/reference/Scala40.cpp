/*
 * Scores single melds, searches a hand for ways to lay it down as melds, and picks a discard. A
 * Generator builds card combinations size by size, chkCombinaziona scores each candidate, and
 * splitFrom or chkGiocataAuto recurses on the cards left over. Scoring writes on jokers, and on
 * aces in runs, what they stand for, so records can change even when a search finds nothing. Steps
 * are counted in one thread-local budget, which findCombinaziona and findCombinazionaAuto reset on
 * entry; the limit applies only inside those two.
 */
#include "support/reference/Scala40.hpp"

#include <algorithm>
#include <utility>

namespace ref {
namespace {

// The limit and plainScan are settings that last from call to call, while steps and gaveUp
// describe the latest search. A limit of 0 means none.
struct Budget {
    std::uint64_t limit = 0;
    std::uint64_t steps = 0;
    bool active = false;
    bool gaveUp = false;
    bool plainScan = false;
};
// Being per thread, a limit set on one thread does not bind searches on another, and gaveUp() must
// be asked on the thread that searched.
thread_local Budget budget;

// Thrown from any depth of the recursion and caught in the two public searches, which then return
// an empty result.
struct OutOfSteps {};

void step() {
    ++budget.steps;
    // The step that passes the limit throws: with a limit of 10, the eleventh. Outside a
    // SearchScope steps are still counted but never throw, so a direct chkCombinaziona call needs
    // no handler.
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
    // Runs on the throwing path too. It leaves steps and gaveUp alone, so both can be read after
    // the search has returned.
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
void insertionSort(CardRecord** cs, std::size_t n, Before before) {
    for (std::size_t i = 1; i < n; ++i) {
        CardRecord* x = cs[i];
        std::size_t j = i;
        while (j > 0 && before(x, cs[j - 1])) {
            cs[j] = cs[j - 1];
            --j;
        }
        cs[j] = x;
    }
}

// The dorso breaks the tie between the two copies of a card, so a set of cards has one sorted
// order whatever order it came in. sameCards relies on that.
bool beforeByValore(const CardRecord* x, const CardRecord* y) {
    int d = Scala40::sortByValore(x, y);
    return d < 0 || (d == 0 && x->getMyDorso() < y->getMyDorso());
}

void sortByValore(CardRecord** cs, std::size_t n) { insertionSort(cs, n, beforeByValore); }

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

// Compares place by place, so both combinations must be sorted the same way first, as
// chkEsisteGood does.
bool sameCards(const Combination& a, const Combination& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i]->sameCard(*b[i])) return false;
    }
    return true;
}

// The generator's second drop rule: a card that shares neither suit nor value with the first real
// card can be in no set and no run with it. Reads the list in its current order.
bool mixedCards(CardRecord* const* comb, std::size_t n) {
    const CardRecord* first = nullptr;
    for (std::size_t i = 0; i < n && first == nullptr; ++i) {
        if (!isJolly(comb[i])) first = comb[i];
    }
    // Jokers alone clash with nothing, so they are kept.
    if (first == nullptr) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const CardRecord* c = comb[i];
        // The answer depends on the order. With 5 of seme 0 in front, 6 of seme 1 shares neither
        // suit nor value and the list is dropped; with 5 of seme 1 in front, the same three cards
        // 5/0, 5/1 and 6/1 are kept.
        if (!isJolly(c) && c->getMySeme() != first->getMySeme() && c->getMyValore() != first->getMyValore()) return true;
    }
    return false;
}

using CardSetKey = std::pair<std::uint64_t, std::uint64_t>;

// Gives each of the 108 cards its own number from 0 to 107: real cards take 0 to 51, jokers 52 and
// 53, and the second pack adds 54. Value 13 of seme 3 with dorso 1 is 51 + 54 = 105. A joker is
// numbered by its own seme, not by the card it stands for.
int cardIndex(const CardRecord* c) {
    int base = isJolly(c) ? 52 + (c->getMySeme() == 6 ? 1 : 0) : (c->getMyValore() - 1) * 4 + c->getMySeme();
    return base + 54 * (c->getMyDorso() == 1 ? 1 : 0);
}

// The pair serves as a 128-bit set: index 105 sets bit 41 of the second word.
void addCard(CardSetKey& k, const CardRecord* c) {
    int i = cardIndex(c);
    if (i < 64) k.first |= std::uint64_t{1} << i;
    else k.second |= std::uint64_t{1} << (i - 64);
}

// The card sets of one level of the generator, by open addressing: a level can hold thousands.
class CardSetTable {
public:
    // The pair {0, 0} marks a free slot, so an empty card set can't be stored; the keys of a level
    // have at least one bit set. The probe ends because insert keeps at least half of the slots
    // free.
    bool contains(const CardSetKey& k) const {
        if (slots_.empty()) return false;
        for (std::size_t i = slot(k);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i] == k) return true;
            if (slots_[i] == CardSetKey{0, 0}) return false;
        }
    }
    void insert(const CardSetKey& k) {
        // Grows before the table would be more than half full: with 64 slots, the 33rd insert
        // doubles it to 128. This also gives an empty table its first slots before slot() is
        // called.
        if ((count_ + 1) * 2 > slots_.size()) grow();
        std::size_t i = slot(k);
        while (slots_[i] != CardSetKey{0, 0} && slots_[i] != k) i = (i + 1) & (slots_.size() - 1);
        if (slots_[i] == k) return;
        slots_[i] = k;
        ++count_;
    }

private:
    std::vector<CardSetKey> slots_;
    std::size_t count_ = 0;

    // The mask replaces a remainder and works only while the number of slots is a power of two,
    // which grow() keeps by starting at 64 and doubling.
    std::size_t slot(const CardSetKey& k) const {
        std::uint64_t h = (k.first * 0x9e3779b97f4a7c15ULL) ^ (k.second * 0xc2b2ae3d27d4eb4fULL);
        return static_cast<std::size_t>(h ^ (h >> 29)) & (slots_.size() - 1);
    }
    void grow() {
        std::vector<CardSetKey> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, CardSetKey{0, 0});
        // The inserts below count the keys again, so the count must restart at zero. They can't
        // trigger another growth, since the new table has twice the room.
        count_ = 0;
        for (const CardSetKey& k : old) {
            if (k != CardSetKey{0, 0}) insert(k);
        }
    }
};

// The combinations the generator keeps, one level per size. All combinations of a level have the
// same number of cards, so a level is one flat array; this spares the searches an allocation per
// combination without changing what is generated or in which order.
struct Level {
    std::size_t size = 0;
    std::vector<CardRecord*> cards;
    std::vector<CardSetKey> keys;  // the card set of each combination
    // A default Level has size 0, and the test avoids dividing by it.
    std::size_t count() const { return size == 0 ? 0 : cards.size() / size; }
    CardRecord** at(std::size_t i) { return cards.data() + i * size; }
    CardRecord* const* at(std::size_t i) const { return cards.data() + i * size; }
};

// getComPoss, one level at a time: level(k) builds the levels up to k cards on demand and keeps them.
// A level depends only on the one before it, so the first melds of every size can come from one
// generator, which the stop rule cuts wherever the caller asks.
class Generator {
public:
    // The order of setC fixes the order of the candidates, and so which meld a search that stops
    // at the first success will find. Callers pass a sorted list.
    explicit Generator(const CardList& setC) : setC_(setC) {
        Level first;
        first.size = 1;
        for (CardRecord* c : setC_) {
            CardSetKey bit{0, 0};
            addCard(bit, c);
            bits_.push_back(bit);
            first.cards.push_back(c);
            first.keys.push_back(bit);
        }
        levels_.push_back(std::move(first));
    }

    // The level of `size` cards, or nullptr when the generator stopped before it (a level accepted
    // nothing).
    const Level* level(std::size_t size) {
        // Size must be at least 1. The returned pointer goes into levels_, so a later call that
        // builds another level can invalidate it.
        while (levels_.size() < size && !done_) {
            Level next = budget.plainScan ? plainNext() : nextLevel();
            // A level is built only from the one before it, so after an empty level there can be
            // no larger combination.
            if (next.count() == 0) done_ = true;
            else levels_.push_back(std::move(next));
        }
        return size <= levels_.size() ? &levels_[size - 1] : nullptr;
    }

private:
    CardList setC_;
    std::vector<CardSetKey> bits_;  // each card of setC_ as a card set of one
    std::vector<Level> levels_;
    bool done_ = false;

    // Extends each combination of the last level by each card it lacks. The same card set is
    // reached by several routes, and levelKeys keeps the first one accepted.
    Level nextLevel() {
        const Level& previous = levels_.back();
        const std::size_t size = previous.size + 1;
        Level level;
        level.size = size;
        CardSetTable levelKeys;
        bool frontSorted = false;
        std::vector<CardRecord*> newComb;
        const std::size_t previousCount = previous.count();
        for (std::size_t p = 0; p < previousCount; ++p) {
            const CardSetKey oldKey = previous.keys[p];
            for (std::size_t j = 0; j < setC_.size(); ++j) {
                const CardSetKey& bit = bits_[j];
                // A card already in the combination is passed over before step(), so it costs
                // nothing from the budget.
                if (((oldKey.first & bit.first) | (oldKey.second & bit.second)) != 0) continue;
                CardRecord* c = setC_[j];
                step();
                // chkEsisteGood by a set of the level's card sets. Its side effects are kept: once the
                // level holds a combination, that one and every new one are put in sorted order, which
                // decides the first real card the second drop rule looks at.
                const CardSetKey key{oldKey.first | bit.first, oldKey.second | bit.second};
                const bool levelEmpty = level.keys.empty();
                if (!levelEmpty) {
                    if (!frontSorted) {
                        // The first combination was stored in the order it was built, and is
                        // sorted once, when a second candidate comes up. Later ones are sorted
                        // before they are stored. Its key stays right, as a key doesn't depend on
                        // order.
                        sortByValore(level.at(0), size);
                        frontSorted = true;
                    }
                    if (levelKeys.contains(key)) continue;
                }
                newComb.assign(previous.at(p), previous.at(p) + previous.size);
                newComb.push_back(c);
                // Must come before mixedCards, which takes the first real card in the current
                // order. While the level is empty the candidate is tested unsorted, just as
                // chkEsisteGood does with nothing to compare against.
                if (!levelEmpty) sortByValore(newComb.data(), size);
                if (mixedCards(newComb.data(), size)) continue;
                // Only kept sets are recorded, so a set dropped as mixed is tested again if
                // another route reaches it.
                levelKeys.insert(key);
                level.cards.insert(level.cards.end(), newComb.begin(), newComb.end());
                level.keys.push_back(key);
            }
        }
        return level;
    }

    // The written step, with chkEsisteGood's scan over every combination of the level.
    Level plainNext() {
        const Level& previous = levels_.back();
        CombList combs;
        for (std::size_t p = 0; p < previous.count(); ++p) {
            const Combination old(previous.at(p), previous.at(p) + previous.size);
            for (CardRecord* c : setC_) {
                if (holds(old, c)) continue;
                step();
                Combination newComb = old;
                newComb.push_back(c);
                // chkEsisteGood may sort both the new combination and the saved ones, so what is
                // stored here follows the same order rules as nextLevel.
                if (!Scala40::chkEsisteGood(combs, newComb)) combs.push_back(std::move(newComb));
            }
        }
        Level level;
        level.size = previous.size + 1;
        for (const Combination& comb : combs) {
            level.cards.insert(level.cards.end(), comb.begin(), comb.end());
            // The keys are filled in here too, since plainScan is read for each level and
            // nextLevel may have to build on this one.
            level.keys.push_back(CardSetKey{0, 0});
            for (const CardRecord* x : comb) addCard(level.keys.back(), x);
        }
        return level;
    }
};

// Calls f(candidate) for every combination of `from` to `to` cards (to -1: no limit) that the
// generator keeps, in its order, until f returns true.
template <class F>
void forEachCandidate(Generator& generator, std::size_t from, int to, F f) {
    // Levels are built only when reached, so a success on three cards spares the cost of the
    // larger sizes. The candidates are not yet known to be melds; f has to check them.
    Combination candidate;
    for (std::size_t size = from; to == -1 || static_cast<int>(size) <= to; ++size) {
        const Level* level = generator.level(size);
        if (level == nullptr) return;
        for (std::size_t i = 0; i < level->count(); ++i) {
            candidate.assign(level->at(i), level->at(i) + level->size);
            if (f(candidate)) return;
        }
    }
}

// getComPoss(setC, numInit) walked in order: every kept combination of 3 or more cards.
template <class F>
void forEachCandidate(const CardList& setC, int numInit, F f) {
    Generator generator(setC);
    forEachCandidate(generator, 3, numInit, f);
}

// A rest of 4 or 5 can't be a three-card meld plus another meld, so it needs the larger sizes.
// Other rests try three cards only, which can miss a split: four 7s and four 9s leave five cards
// after any three-card set, and no meld covers those.
int restLimit(std::size_t restSize) { return restSize == 4 || restSize == 5 ? -1 : 3; }

// The complete split. limitThree selects the three-card limit for rests of 3 or of 6 and more cards;
// the second search of findCombinaziona runs without it.
int splitFrom(const Combination& comStart, const CardList& setCard, CombList& retComb, CardList& retCardKo,
              bool limitThree) {
    // Returns the points of all melds together, or 0 when the cards can't all be placed. On 0,
    // retComb is back as it was received, because each meld pushed is popped again; this lets the
    // caller try its next candidate on the same list.
    int a = Scala40::chkCombinaziona(comStart);
    if (a == 0) return 0;
    retComb.push_back(comStart);
    CardList rest = without(setCard, comStart);
    if (rest.empty()) return a;
    // One or two cards can't form a meld, so this branch has failed.
    if (rest.size() <= 2) {
        retComb.pop_back();
        return 0;
    }
    Scala40::sortListByValore(rest);
    int b = 0;
    forEachCandidate(rest, limitThree ? restLimit(rest.size()) : -1, [&](const Combination& candidate) {
        b = splitFrom(candidate, rest, retComb, retCardKo, limitThree);
        // Stops at the first candidate that completes the split, which need not be the one worth
        // most.
        return b > 0;
    });
    if (b > 0) return a + b;
    retComb.pop_back();
    return 0;
}

// getCombinazioni, with the generator of the sorted setCPl given by the caller so that every first-meld
// size of one search shares it.
int firstMeldsOfSize(Generator& generator, const CardList& setCPl, CombList& combCurr, CardList& retKoC,
                     int numInit, int tipoGio, bool limitThree) {
    int best = 0;
    int firstSplit = 0;
    forEachCandidate(generator, static_cast<std::size_t>(numInit), numInit, [&](const Combination& candidate) {
        const CardList& copy = setCPl;  // never changed by the searches below
        CombList found;
        if (tipoGio == 1) {
            firstSplit = splitFrom(candidate, copy, found, retKoC, limitThree);
            if (firstSplit > 0) combCurr.insert(combCurr.end(), found.begin(), found.end());
            return firstSplit > 0;
        }
        CardList leftover;
        int points = Scala40::chkGiocataAuto(candidate, copy, found, leftover);
        if (points > 0 && points > best) {
            best = points;
            combCurr = found;
            retKoC = leftover;
        }
        return false;
    });
    return tipoGio == 1 ? firstSplit : best;
}

// Sorting a copy leaves the caller's hand order as it is.
CardList sortedCopy(const CardList& cs) {
    CardList sorted = cs;
    Scala40::sortListByValore(sorted);
    return sorted;
}

// One pass of the person's split over every first-meld size.
CombList bestSplit(const CardList& cs, bool isApertura, bool limitThree) {
    int best = 0;
    CombList result;
    const CardList sorted = sortedCopy(cs);
    Generator generator(sorted);
    for (int numInit = 3; numInit <= static_cast<int>(cs.size()); ++numInit) {
        CombList found;
        CardList leftover;
        int b = firstMeldsOfSize(generator, cs, found, leftover, numInit, 1, limitThree);
        // Before opening, a split below VAL_APERTURA is passed over, but larger first melds are
        // still tried.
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

// Higher values come first, and for equal values the higher seme. Equality is tested on
// getMyValore() but order on getMyValoreOrdFreez(), which may differ for a joker, so the sort has
// to cope with a comparer that is no total order.
int Scala40::sortByAppoggio(const CardRecord* c, const CardRecord* c1) {
    if (c->getMyValore() == c1->getMyValore()) return c1->getMySeme() - c->getMySeme();
    return c1->getMyValoreOrdFreez() - c->getMyValoreOrdFreez();
}

void Scala40::sortListByValore(CardList& cs) { ref::sortByValore(cs.data(), cs.size()); }

void Scala40::sortListByAppoggio(CardList& cs) {
    insertionSort(cs.data(), cs.size(), [](const CardRecord* x, const CardRecord* y) { return sortByAppoggio(x, y) < 0; });
}

// Returns the points of the meld, or 0 if it is none. It expects the list sorted with a joker at
// the end, and may have written on a joker even when it returns 0.
int Scala40::chkCombinaziona(const CardList& cs) {
    step();
    const int n = static_cast<int>(cs.size());
    if (n < 3 || isJolly(cs[0])) return 0;
    auto v = [&cs](int k) { return cs[k]->getMyValore(); };
    auto s = [&cs](int k) { return cs[k]->getMySeme(); };
    int numJolly = 0;

    // Two equal values among the first three cards mean a set. A card followed by two jokers also
    // lands here and is refused by the joker count.
    if (v(0) == v(1) || v(0) == v(2) || v(1) == v(2)) {
        const int V = v(0);
        int S = s(0);
        int P = setPoints(V);
        for (int k = 1; k < n; ++k) {
            CardRecord* c = cs[k];
            // The suit is compared only with the one last counted, which is enough in a sorted
            // list, where equal suits are neighbours.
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
        // Gives the joker the lowest suit still free: with 7 of seme 0 and 7 of seme 2 it becomes
        // 7 of seme 1, and the set is worth 21.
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
        // A set has at most one card of each of the four suits.
        if (n >= 5) P = 0;
        return numJolly > 1 ? 0 : P;
    }

    // run: an ace in front waits for the end, where it turns out low or high
    const bool aceFirst = v(0) == 1;
    // V is the last value reached by the run. With an ace in front, counting starts from the
    // second card and the ace is added at the end.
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
            // The joker sits at the end of the list but can fill a gap of one. In 5, 6, 8, joker,
            // the 8 finds V at 6, so the joker becomes 7 and the total is 5 + 6 + 8 + 7 = 26.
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
            // Reached with the joker unplaced only if the run had no gap, so the joker extends it.
            // After a 13 with an ace in front the top is taken and it goes below: ace, 12, 13,
            // joker makes it 11.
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
                    // In ace, 3, joker the joker must be the 2 that links them, for 3 + 2 + 1 = 6
                    // points. In ace, 2, 3, joker the 2 is there, so it becomes 4.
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
            // Next to a 2, real or played by the joker, the ace is low and counts 1. After a 13 it
            // is high, stands at 14 and counts 10: ace, 12, joker gives 10 + 10 + 10 = 30. An ace
            // that joins neither end makes the run worthless.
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

// 0 means the cards may be laid, 1 that a valid meld is laid off before opening, and 2 that it is
// no meld or, before opening, is worth less than VAL_APERTURA.
int Scala40::chkGiocata(const CardList& cs, bool okAper, bool isAttacco) {
    int points = chkCombinaziona(cs);
    if (points == 0) return 2;
    if (isAttacco) return okAper ? 0 : 1;
    if (okAper) return 0;
    return points < VAL_APERTURA ? 2 : 0;
}

CombList Scala40::findCombinaziona(const CardList& cs, bool isApertura) {
    // One scope covers both passes, so they share a single step limit.
    SearchScope scope;
    try {
        CombList result = bestSplit(cs, isApertura, true);
        // The three-card limit can miss a split, or an opening, that exists; a valid play must not be
        // refused for it.
        if (result.empty()) result = bestSplit(cs, isApertura, false);
        return result;
    } catch (const OutOfSteps&) {
        // An empty result also means that no split exists; gaveUp() tells the two apart.
        budget.gaveUp = true;
        return {};
    }
}

// Returns the index of the first joker whose place the card can take, or -1. The card must match
// the suit and value the joker stands for, so the meld must have been scored before.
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

// Finds the best chain of melds that still leaves a card to throw, trying each first-meld size in
// turn.
CombList Scala40::findCombinazionaAuto(const CardList& cs, CardList& koCardS, bool isApertura) {
    SearchScope scope;
    try {
        int best = 0;
        CombList result;
        bool stop = false;
        const CardList sorted = sortedCopy(cs);
        Generator generator(sorted);
        for (int numInit = 3; numInit <= static_cast<int>(cs.size()); ++numInit) {
            koCardS.clear();
            CombList found;
            int b = firstMeldsOfSize(generator, cs, found, koCardS, numInit, 2, true);
            if (b >= 1) {
                // A size whose chain is refused clears stop, so one size with no meld may follow
                // without ending the loop. After an accepted size or an empty one, the next empty
                // size ends it.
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

// Here numInit is the exact size of the first meld. No SearchScope is opened, so the step limit
// doesn't apply to a direct call.
int Scala40::getCombinazioni(const CardList& setCPl, CombList& combCurr, CardList& retKoC, int numInit,
                             int tipoGio) {
    const CardList sorted = sortedCopy(setCPl);
    Generator generator(sorted);
    return firstMeldsOfSize(generator, setCPl, combCurr, retKoC, numInit, tipoGio, true);
}

int Scala40::chkGiocata(const Combination& comStart, const CardList& setCard, CombList& retComb,
                        CardList& retCardKo) {
    return splitFrom(comStart, setCard, retComb, retCardKo, true);
}

// Unlike splitFrom, this accepts cards left over. It takes the first candidate that is a meld and
// never backs out of it, so retComb needs no pop; retCardKo ends up with what the deepest call
// could not place.
int Scala40::chkGiocataAuto(const Combination& comStart, const CardList& setCard, CombList& retComb,
                            CardList& retCardKo) {
    int a = chkCombinaziona(comStart);
    if (a == 0) return 0;
    retComb.push_back(comStart);
    CardList rest = without(setCard, comStart);
    retCardKo = rest;
    if (rest.size() < 3) return a;
    sortListByValore(rest);
    int b = 0;
    forEachCandidate(rest, restLimit(rest.size()), [&](const Combination& candidate) {
        CardList fresh;
        b = chkGiocataAuto(candidate, rest, retComb, fresh);
        if (b > 0) retCardKo = fresh;
        return b > 0;
    });
    return a + b;
}

// Here numInit is the largest size wanted, with -1 for no limit. The combinations returned have
// not been scored and many may be no meld.
CombList Scala40::getComPoss(const CardList& setC, int numInit) {
    CombList result;
    forEachCandidate(setC, numInit, [&result](const Combination& candidate) {
        result.push_back(candidate);
        return false;
    });
    return result;
}

// True means the new combination should be dropped. Sorting the arguments is a side effect that
// matters: newComb is sorted only if a saved one has the same size, and mixedCards then reads it
// in that order.
bool Scala40::chkEsisteGood(CombList& comSave, Combination& newComb) {
    for (Combination& saved : comSave) {
        if (saved.size() != newComb.size()) continue;
        sortListByValore(saved);
        sortListByValore(newComb);
        if (sameCards(saved, newComb)) return true;
    }
    return mixedCards(newComb.data(), newComb.size());
}

void Scala40::setStepLimit(std::uint64_t steps) { budget.limit = steps; }
bool Scala40::gaveUp() { return budget.gaveUp; }
// Calls to chkCombinaziona outside a search add to this count too, so read it right after the
// search.
std::uint64_t Scala40::lastSteps() { return budget.steps; }
void Scala40::setPlainDuplicateScan(bool on) { budget.plainScan = on; }

// Returns the index of the card with the lowest score, the first one on a tie, or -1 for an empty
// hand. When given, scores gets one entry per card in hand order.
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
            // An ace counts 10 here. As an example, a 7 of seme 0 held with a 7 of seme 1 and a 9
            // of seme 0 scores 7 + 15 + 5 = 27.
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
                // The other copy of the same card has also earned the 5 for its suit, so a twin
                // lowers the score by 25 in all and makes the card likelier to be thrown.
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
