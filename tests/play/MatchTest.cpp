// The match's score sheet: the points left in a hand, doubling, going out past the limit, who begins
// the next hand, and the sheet's text read back.

#include <gtest/gtest.h>

#include "play/Match.hpp"

namespace {

CardRecord card(int value, int suit = 0) { return CardRecord(value, suit, 0); }

play::MatchSheet sheet(int players, int limit = 101) {
    play::MatchSheet m;
    m.players = players;
    m.limit = limit;
    return m;
}

}  // namespace

TEST(Match, PointsLeftInAHand) {
    struct Case { std::vector<CardRecord> hand; int points; };
    const Case cases[] = {
        {{}, 0},
        {{card(1)}, 11},
        {{card(CardRecord::VAL_JOLLY, 5)}, 25},
        {{card(2), card(9), card(10), card(11), card(12), card(13)}, 2 + 9 + 10 + 10 + 10 + 10},
        {{card(1), card(1, 2), card(CardRecord::VAL_JOLLY, 6), card(5)}, 11 + 11 + 25 + 5},
    };
    for (const Case& c : cases) EXPECT_EQ(play::handPoints(c.hand), c.points);
}

TEST(Match, OutOnlyPastTheLimitAndDoubledHands) {
    struct Case { int limit; int before; int left; bool doubled; int total; bool out; };
    const Case cases[] = {
        {101, 90, 11, false, 101, false},  // at the limit is still in
        {101, 90, 12, false, 102, true},
        {101, 50, 26, true, 102, true},    // 26 doubled
        {201, 150, 51, false, 201, false},
        {201, 150, 52, false, 202, true},
    };
    for (const Case& c : cases) {
        play::MatchSheet m = sheet(2, c.limit);
        play::addHand(m, {0, 0, c.before, 0}, 0, false);
        play::addHand(m, {0, 0, c.left, 0}, 0, c.doubled);
        EXPECT_EQ(m.totals[2], c.total) << c.limit << " " << c.before << "+" << c.left;
        EXPECT_EQ(play::isOut(m, 2), c.out);
        EXPECT_EQ(play::matchOver(m), c.out);
        EXPECT_EQ(play::matchWinner(m), c.out ? 0 : -1);
        EXPECT_EQ(m.totals[0], 0);  // the closer scores nothing
    }
}

TEST(Match, SeatsOutScoreNothingAndAreSkippedToBegin) {
    // four players: west (1) goes out at once; east (3) later
    play::MatchSheet m = sheet(4);
    play::addHand(m, {0, 120, 30, 40}, 0, false);
    EXPECT_TRUE(play::isOut(m, 1));
    EXPECT_EQ(play::nextFirstSeat(m, 0), 2);  // west skipped
    play::addHand(m, {10, 99, 0, 70}, 2, false);
    EXPECT_EQ(m.totals[1], 120);               // nothing more for a seat out
    EXPECT_TRUE(play::isOut(m, 3));
    EXPECT_EQ(play::nextFirstSeat(m, 2), 0);   // east and west skipped
    EXPECT_EQ(play::seatsIn(m), (std::vector<int>{0, 2}));
    EXPECT_FALSE(play::matchOver(m));
    // three players sit south, west and east; north never begins
    play::MatchSheet t = sheet(3);
    EXPECT_EQ(play::nextFirstSeat(t, 1), 3);
    EXPECT_EQ(play::nextFirstSeat(t, 3), 0);
    EXPECT_EQ(play::seatsIn(t), (std::vector<int>{0, 1, 3}));
    // a hand where the stock ran out: nobody closed, everyone scores
    play::addHand(t, {5, 6, 99, 7}, -1, false);
    EXPECT_EQ(t.totals, (std::vector<int>{5, 6, 0, 7}));
}

TEST(Match, SheetReadsBackAndRefusesDamage) {
    play::MatchSheet m = sheet(3, 201);
    play::addHand(m, {0, 40, 0, 12}, 0, false);
    play::addHand(m, {30, 0, 0, 15}, 1, true);
    play::MatchSheet back;
    ASSERT_TRUE(play::parseSheet(play::sheetLines(m), back));
    EXPECT_EQ(back, m);
    EXPECT_EQ(play::runningTotals(m), (std::vector<std::vector<int>>{{0, 40, 0, 12}, {60, 40, 0, 42}}));

    const std::vector<std::vector<std::string>> bad = {
        {},
        {"match 150 3 0"},                         // no such limit
        {"match 101 5 0"},
        {"match 101 3 2", "hand 0 0 0 4 0 5"},     // fewer hands than said
        {"match 101 3 1", "hand 0 0 0 4 9 5"},     // points for the empty north seat
        {"match 101 3 1", "hand 0 0 3 4 0 5"},     // points for the closer
        {"match 101 3 1", "hand 0 1 0 3 0 4"},     // an odd doubled score
        {"match 101 3 1", "hand 2 0 1 4 0 5"},     // north cannot close
        {"match 101 3 1", "hand 0 0 0 4 0 5 6"},   // trailing junk
        {"match 101 2 2", "hand 0 0 0 0 200 0", "hand 0 0 0 0 1 0"},  // a hand after the match's end
    };
    for (const auto& lines : bad) {
        play::MatchSheet untouched = m;
        EXPECT_FALSE(play::parseSheet(lines, untouched)) << (lines.empty() ? "" : lines.back());
        EXPECT_EQ(untouched, m);
    }
}

TEST(Match, HouseRulesMask) {
    for (int mask = 0; mask < 16; ++mask) EXPECT_EQ(play::toMask(play::fromMask(mask)), mask);
    EXPECT_EQ(play::toMask(play::kFederationRules), 15);
    EXPECT_EQ(play::fromMask(0), play::HouseRules{});
}
