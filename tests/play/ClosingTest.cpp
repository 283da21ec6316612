// The search of a closing turn: it finds the turns that laying each card where it fits at once
// misses, its moves are the rules' own, and it says so when the hand cannot go down.

#include <gtest/gtest.h>

#include "play/Closing.hpp"
#include "play/Expert.hpp"
#include "PlayFixture.hpp"

using namespace play;

namespace {

struct Case {
    const char* name;
    const char* hand;
    std::vector<std::string> table;
    bool closes;
};

// the moves played on a copy of p: every one accepted, and whether they end the game with p's seat out
bool closesTheGame(Position p, const std::vector<Move>& moves) {
    const int seat = p.current;
    for (const Move& m : moves) {
        const Result r = apply(p, m);
        EXPECT_TRUE(r.ok()) << toText(m) << ": " << refusalName(r.refusal);
        if (!r.ok()) return false;
    }
    return p.over && p.winner == seat;
}

}  // namespace

TEST(ClosingTurn, FindsTheOrderThatPutsTheHandDown) {
    const Case cases[] = {
        // the joker laid off after the five makes room for the seven
        {"joker before the card after it", "X 7c Kd Kb Ka 9a", {"3c 4c 5c"}, true},
        // the nine frees the table's joker, which makes the queens a meld
        {"a joker freed into a meld", "9a Qc Qd 5d", {"8a X 10a"}, true},
        // the eight makes room for the nine on the run
        {"one lay-off after another", "8b 9b 2a 2c 2d 6d", {"5b 6b 7b"}, true},
        {"two cards that go nowhere", "X 7c Kd Kb Ka 9a 2b", {"3c 4c 5c"}, false},
        {"no table and no meld", "2a 5b 9c Kd", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Position p = playtest::position(4, 0, c.hand, c.table, "", true, true);
        const std::optional<std::vector<Move>> turn = closing::closingTurn(p, 0, 300);
        ASSERT_EQ(turn.has_value(), c.closes);
        if (c.closes) {
            EXPECT_TRUE(closing::mightClose(p, 0));
            EXPECT_EQ(turn->back().kind, MoveKind::Throw);
            EXPECT_TRUE(closesTheGame(p, *turn));
        }
    }
}

// The quick look refuses only hands that cannot go down: on every case the search closes, it agrees.
TEST(ClosingTurn, TheQuickLookRefusesOnlyHandsThatCannotClose) {
    const Case cases[] = {
        {"two lone cards", "2a 5b Kd Kb Ka", {"7c 8c 9c"}, false},
        {"one lone card", "2a Kd Kb Ka", {"7c 8c 9c"}, true},
        {"a lone card after another", "10c Jc Kd Kb Ka 2a", {"7c 8c 9c"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Position p = playtest::position(4, 0, c.hand, c.table, "", true, true);
        EXPECT_EQ(closing::mightClose(p, 0), c.closes);
        EXPECT_EQ(closing::closingTurn(p, 0, 300).has_value(), c.closes);
    }
}

// Only the seat in turn, opened and with its card drawn, has a closing turn; and the bound on the
// work holds: with no position to visit the search gives up.
TEST(ClosingTurn, NeedsTheSeatInTurnOpenedAndDrawnAndKeepsToItsBound) {
    const char* hand = "8b 9b 2a 2c 2d 6d";
    EXPECT_FALSE(closing::closingTurn(playtest::position(4, 0, hand, {"5b 6b 7b"}, "", false, true), 0, 300));
    EXPECT_FALSE(closing::closingTurn(playtest::position(4, 0, hand, {"5b 6b 7b"}, "", true, false), 0, 300));
    EXPECT_FALSE(closing::closingTurn(playtest::position(4, 0, hand, {"5b 6b 7b"}, "", true, true), 1, 300));
    EXPECT_FALSE(closing::closingTurn(playtest::position(4, 0, hand, {"5b 6b 7b"}, "", true, true), 0, 0));
}

// A card that fits only once another of the hand has gone down before it counts as fitting.
TEST(ClosingTurn, ChainsWidenWhatFitsTheTable) {
    const Position p = playtest::position(4, 0, "8b 9b 10b 2a", {"5b 6b 7b"}, "", false, true);
    std::vector<bool> fits;
    for (const CardRecord& c : p.seats[0].hand) fits.push_back(closing::fitsTable(p.table, c));
    EXPECT_EQ(fits, (std::vector<bool>{true, false, false, false}));
    closing::widenByChains(p, 0, fits);
    EXPECT_EQ(fits, (std::vector<bool>{true, true, true, false}));
}

// The expert opens, takes back at once the table joker its hand frees, makes a meld with it and
// closes in the same turn; laid card by card the turn would have stopped at the opening.
TEST(ExpertClosing, OpensTakesAJokerBackAndClosesInOneTurn) {
    Position p = playtest::position(4, 0, "Kb Kc Kd 10a 10b 10c 8a Qc Qd 5d", {"7a X 9a"}, "", false, true);
    const std::vector<Move> plan = expert::planTurn(viewOf(p, 0));
    ASSERT_FALSE(plan.empty());
    EXPECT_EQ(plan.front().kind, MoveKind::Lay);
    EXPECT_TRUE(closesTheGame(p, plan));
}
