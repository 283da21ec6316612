// The hand's shape as the expert judges it: how many of its cards would go down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/HandShape.hpp"
#include "PlayFixture.hpp"

using namespace play;

namespace {

shape::KindCounts allLive() {
    shape::KindCounts live{};
    for (int& k : live) k = 2;
    live[shape::kJokerKind] = 4;
    return live;
}

}  // namespace

// Disjoint melds and the lone cards that fit the table go down; a card serves one meld only, and two
// copies of one card take one place on the table.
TEST(HandShape, CoverCountsEveryCardThatGoesDownOnce) {
    struct Case {
        const char* hand;
        std::vector<bool> fits;
        int down;
    };
    const Case cases[] = {
        {"2a 3a 4a 9c Kd", {}, 3},
        {"2a 3a 4a 9c Kd", {false, false, false, true, false}, 4},
        {"2a 3a 4a 4b 4c", {}, 3},            // the four of hearts goes in the run or in the set
        {"2a 3a 4a 4b 4c 4d", {}, 6},         // a run and a set of three
        {"9c 9c.1 Kd", {true, true, false}, 1},  // two copies, one place
        {"7a 7b X 5c", {}, 3},                // the joker makes the set
    };
    for (const Case& c : cases) {
        const std::vector<int> hand = playtest::codes(c.hand);
        shape::HandWorth w(hand, allLive(), true, c.fits);
        EXPECT_EQ(w.coverCards(w.all()), c.down) << c.hand;
    }
}
