#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/hands/Hands.hpp"

namespace diff {

// Runs every public function of the fast rules engine and of the reference on the same hand, each on
// its own fresh copy of the cards, and reports every answer that differs and every broken invariant
// (a returned meld that is no meld, a card used twice, a split that leaves cards out).
//
// From one hand it derives: the sorts and comparers on the hand; every 3- and 4-card subset and some
// larger ones as melds, with the rule codes; both searches on the hand and the person's split on
// selections taken from it; the discard choice; and table melds (the melds found plus a few made
// with jokers), laid as the table lays them, with every other card offered for the joker and for
// laying off.

struct Options {
    std::uint64_t refStepLimit = 0;  // per reference search call; 0: no limit
    int largerSubsets = 24;          // random subsets of 5 or more cards checked as melds
    int jokerMelds = 3;              // table melds made up with a joker for each hand
    bool allSmallSubsets = true;     // every 3- and 4-card subset as a meld
    int offersPerMeld = 0;           // cards offered to each table meld; 0: every card not in it
    int maxReports = 50;             // mismatch descriptions kept
};

struct Tally {
    long hands = 0;
    long checks = 0;         // comparisons made
    long mismatches = 0;
    long skippedCalls = 0;   // reference searches that ran out of steps
    long skippedHands = 0;   // hands with at least one such search
    std::vector<std::string> reports;
};

class RulesDiff {
public:
    explicit RulesDiff(Options options = {}) : options_(options) {}
    void run(const hands::Hand& hand, Tally& tally) const;

private:
    Options options_;
};

}  // namespace diff
