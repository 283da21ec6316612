/*
 * Rates each card of a hand by its own value, the lay-off list and its neighbours in the hand,
 * then picks the lowest score as the discard.
 */
#include "rules/DiscardChoice.hpp"

#include <cstddef>

#include "rules/Scala40.hpp"

namespace {

int discardScore(const CardList& cs, const CardList& ctGood, std::size_t i) {
    const CardRecord* c = cs[i];
    if (c->getMyValore() == Scala40::VAL_JOLLY) return 14 + 200;
    int score = c->getMyValore() == 1 ? 10 : c->getMyValore();
    for (const CardRecord* g : ctGood) {
        if (g->getMyValore() == c->getMyValore() && g->getMySeme() == c->getMySeme()) {
            score += 100;
            break;
        }
    }
    int sameValue = 0;
    for (std::size_t j = 0; j < cs.size(); ++j) {
        if (j == i) continue;
        const CardRecord* o = cs[j];
        const bool value = o->getMyValore() == c->getMyValore();
        const bool suit = o->getMySeme() == c->getMySeme();
        if (value && !suit && sameValue < 4) {
            score += 15;
            ++sameValue;
        }
        if (suit) score += 5;
        // The suit line has already added 5, so a copy costs 25 net: a 7 with just its copy beside
        // it and no lay-off match scores 7 + 5 - 30 = -18.
        if (value && suit) score -= 30;  // the other pack's copy: one of two is thrown readily
    }
    return score;
}

}  // namespace

int findDiscardIndex(const CardList& cs, const CardList& ctGood, std::vector<int>* scores) {
    if (scores) scores->clear();
    int chosen = -1;
    int lowest = 0;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const int score = discardScore(cs, ctGood, i);
        if (scores) scores->push_back(score);
        // Scores may lie on either side of 0, so the first card is taken whatever it scores.
        if (chosen < 0 || score < lowest) {
            chosen = static_cast<int>(i);
            lowest = score;
        }
    }
    return chosen;
}
