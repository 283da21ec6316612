// The house rules in the moves, each with its refusals, and the computer keeping to them; three
// players and a match's seats out in the deal.

#include <gtest/gtest.h>

#include <set>

#include "play/Computer.hpp"
#include "play/DealNumber.hpp"
#include "play/Game.hpp"
#include "play/Record.hpp"
#include "play/PlayFixture.hpp"
#include "play/Random.hpp"

using play::MoveKind;
using play::Refusal;
using namespace playtest;

namespace {

play::HouseRules only(int mask) { return play::fromMask(mask); }

struct Step {
    MoveKind kind;
    std::string cards = {};
    int column = -1;
    Refusal expected = Refusal::None;
};

// a position of seat `seat`, the rules given, the steps applied in order, each with its answer
void playSteps(play::Position p, int mask, const std::vector<Step>& steps, play::Position* end = nullptr) {
    p.rules = only(mask);
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + " " + play::toText(move(s.kind, s.cards, s.column)));
        const play::Position before = p;
        EXPECT_EQ(play::apply(p, move(s.kind, s.cards, s.column)).refusal, s.expected);
        if (s.expected != Refusal::None) {
            EXPECT_EQ(p, before);
        }
        EXPECT_EQ(play::checkPosition(p), "");
    }
    if (end) *end = p;
}

}  // namespace

TEST(HouseRules, ChiusuraInMano) {
    // 2a 3a 4a + 5b 5c 5d is worth 24: under 40, the whole hand but one down before opening
    const std::string hand = "2a 3a 4a 5b 5c 5d 9d";
    struct Case {
        const char* name;
        int mask;
        std::vector<Step> steps;
        bool closedInHand;
    };
    const std::vector<Case> cases = {
        {"off: under 40 is no opening", 0, {{MoveKind::Lay, "2a 3a 4a 5b 5c 5d", -1, Refusal::InvalidPlay}}, false},
        {"on: the whole hand down and the last card thrown",
         1,
         {{MoveKind::Lay, "2a 3a 4a 5b 5c 5d"}, {MoveKind::Throw, "9d"}},
         true},
        {"on: part of the hand under 40 is still no opening", 1, {{MoveKind::Lay, "2a 3a 4a", -1, Refusal::InvalidPlay}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play::Position end;
        playSteps(position(4, 1, hand, {}, "Kd", false, true), c.mask, c.steps, &end);
        EXPECT_EQ(end.closedInHand, c.closedInHand);
        if (c.closedInHand) {
            EXPECT_EQ(end.winner, 1);
        }
    }
    // a seat already opened that closes is no "chiusura in mano"
    play::Position p = position(4, 1, "2a 3a 4a 9d", {"7b 7c 7d"}, "Kd", true, true);
    playSteps(p, 1, {{MoveKind::Lay, "2a 3a 4a"}, {MoveKind::Throw, "9d"}}, &p);
    EXPECT_EQ(p.winner, 1);
    EXPECT_FALSE(p.closedInHand);
}

TEST(HouseRules, ScartoDaCalare) {
    struct Case {
        const char* name;
        int mask;
        std::string hand, pile;
        bool opened;
        std::vector<std::string> table;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"off: not opened, the pile waits", 0, "8d 9d 10d Jd Qd 2b", "Kd", false, {},
         {{MoveKind::Take, "", -1, Refusal::NotOpened}}},
        {"on: not opened, taken to open with it", 2, "8d 9d 10d Jd Qd 2b", "Kd", false, {},
         {{MoveKind::Take}, {MoveKind::Lay, "8d 9d 10d Jd Qd Kd"}, {MoveKind::Throw, "2b"}}},
        {"on: not opened, a card that opens nothing", 2, "8d 9d 2b 3c", "Kd", false, {},
         {{MoveKind::Take, "", -1, Refusal::PileCardUseless}}},
        {"on: opened, the card must go down before the throw", 2, "5a 9c 2b", "8a", true, {"5a.1 6a 7a"},
         {{MoveKind::Take}, {MoveKind::Throw, "9c", -1, Refusal::PileCardUnused}, {MoveKind::LayOff, "8a", 0},
          {MoveKind::Throw, "9c"}}},
        {"on: opened, a card that fits nowhere", 2, "5a 9c 2b", "Jb", true, {"5a.1 6a 7a"},
         {{MoveKind::Take, "", -1, Refusal::PileCardUseless}}},
        {"off: opened, the card may stay in hand", 0, "5a 9c 2b", "8a", true, {"5a.1 6a 7a"},
         {{MoveKind::Take}, {MoveKind::Throw, "9c"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playSteps(position(4, 3, c.hand, c.table, c.pile, c.opened, false), c.mask, c.steps);
    }
}

TEST(HouseRules, NoThrowOfACardThatFits) {
    struct Case {
        const char* name;
        int mask;
        bool opened;
        std::string hand;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"off: any card", 0, true, "8a 2b", {{MoveKind::Throw, "8a"}}},
        {"on: the card fits column 0", 4, true, "8a 2b", {{MoveKind::Throw, "8a", -1, Refusal::ThrowFits}, {MoveKind::Throw, "2b"}}},
        {"on: the last card may go", 4, true, "8a Qb", {{MoveKind::LayOff, "Qb", 1}, {MoveKind::Throw, "8a"}}},
        {"on: a seat not opened cannot lay it off, so may throw it", 4, false, "8a 2b 9c", {{MoveKind::Throw, "8a"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playSteps(position(2, 0, c.hand, {"5a 6a 7a", "Qc Qd Qa"}, "Kd", c.opened, true), c.mask, c.steps);
    }
}

TEST(HouseRules, AJokerTurnedUpGoesBackIntoTheStock) {
    // stocks whose 53rd card (the first discard with four players) is a joker, then two jokers in a row
    for (int jokers : {1, 2}) {
        SCOPED_TRACE(jokers);
        std::vector<int> stock;
        for (int c = 1; c <= play::kNumCards; ++c)
            if (play::valueOf(c) != CardRecord::VAL_JOLLY) stock.push_back(c);
        std::vector<int> js;
        for (int c = 1; c <= play::kNumCards; ++c)
            if (play::valueOf(c) == CardRecord::VAL_JOLLY) js.push_back(c);
        stock.insert(stock.begin() + 52, js.begin(), js.begin() + jokers);
        stock.insert(stock.end(), js.begin() + jokers, js.end());
        const play::Position off = play::dealFrom(stock, 4, 0, 7);
        EXPECT_EQ(play::valueOf(play::codeOf(off.pile.back())), CardRecord::VAL_JOLLY);
        const play::Position on = play::dealFrom(stock, 4, 0, 7, 0, only(8));
        EXPECT_NE(play::valueOf(play::codeOf(on.pile.back())), CardRecord::VAL_JOLLY);
        EXPECT_EQ(on.stock.size(), 55u);
        EXPECT_EQ(play::checkPosition(on), "");
        EXPECT_EQ(on.seats, off.seats);  // the hands are dealt as before
    }
}

TEST(Deal, ThreePlayersAndSeatsOut) {
    struct Case {
        int players;
        unsigned out;
        std::vector<int> seats;  // in turn order from seat 0
    };
    const std::vector<Case> cases = {
        {3, 0, {0, 1, 3}}, {2, 0, {0, 2}}, {4, 0, {0, 1, 2, 3}}, {4, 1u << 1, {0, 2, 3}}, {4, (1u << 1) | (1u << 3), {0, 2}},
        {3, 1u << 3, {0, 1}},
    };
    for (const Case& c : cases)
        for (int number : {1, 2, 3, 48213, 999999}) {
            SCOPED_TRACE(std::to_string(c.players) + " players, out " + std::to_string(c.out) + ", deal " + std::to_string(number));
            const int first = c.seats[size_t(number) % c.seats.size()];
            const play::Position p = play::dealHand(number, c.players, first, c.out, {});
            EXPECT_EQ(play::checkPosition(p), "");
            EXPECT_EQ(p.current, first);
            for (int s = 0; s < 4; ++s) {
                const bool in = std::find(c.seats.begin(), c.seats.end(), s) != c.seats.end();
                EXPECT_EQ(p.seats[size_t(s)].hand.size(), in ? 13u : 0u) << s;
                EXPECT_EQ(play::inPlay(p, s), in) << s;
            }
            EXPECT_EQ(p.pile.size(), 1u);
            EXPECT_EQ(p.stock.size(), size_t(play::kNumCards - 13 * int(c.seats.size()) - 1));
            for (size_t k = 0; k < c.seats.size(); ++k)
                EXPECT_EQ(play::nextSeat(p, c.seats[k]), c.seats[(k + 1) % c.seats.size()]);
        }
    // three players: 68 in the stock after the first discard, the first seat among south, west, east
    std::set<int> firsts;
    for (int number = 1; number <= 30; ++number) {
        const play::Position p = play::deal(number, 3);
        EXPECT_EQ(p.stock.size(), 68u);
        EXPECT_TRUE(p.seats[2].hand.empty());
        firsts.insert(p.first);
    }
    EXPECT_EQ(firsts, (std::set<int>{0, 1, 3}));
    // a fresh number for a seat begins with that seat
    Random r(5);
    for (int seat : {0, 1, 3}) EXPECT_EQ(DealNumber::firstSeat(DealNumber::fresh(r, seat, 3), 3), seat);
}

// The computer at every seat under each house rule: every game ends with every position sound, and
// what each rule asks of the computer holds move by move.
TEST(HouseRules, TheComputerKeepsToThem) {
    for (int mask : {1, 2, 4, 8, 15})
        for (int players : {2, 3, 4}) {
            SCOPED_TRACE("rules " + std::to_string(mask) + ", " + std::to_string(players) + " players");
            int closedInHand = 0, takes = 0;
            for (int number = 1; number <= 60; ++number) {
                const play::Position start = play::dealHand(number, players, DealNumber::firstSeat(number, players), 0, only(mask));
                int takenCode = 0, takenBy = -1;
                const play::PlayedGame g = play::playOut(start, true, [&](int seat, const play::Move& m, const play::Position& p) {
                    if (m.kind == MoveKind::Take) {
                        ++takes;
                        takenCode = p.seats[size_t(seat)].takenFromPile, takenBy = seat;
                    }
                    if (m.kind == MoveKind::Throw && takenBy == seat && (mask & 2)) {
                        for (const CardRecord& c : p.seats[size_t(seat)].hand)
                            EXPECT_NE(play::codeOf(c), takenCode) << "the card taken from the pile stayed in hand";
                        takenBy = -1;
                    }
                });
                EXPECT_EQ(g.failure, "") << "deal " << number;
                closedInHand += g.end.closedInHand ? 1 : 0;
                if (mask & 8) {
                    EXPECT_NE(play::valueOf(play::codeOf(start.pile.front())), CardRecord::VAL_JOLLY);
                }
            }
            if (mask & 2) {
                EXPECT_GT(takes, 0) << "nobody ever took from the pile";
            }
        }
}

// The computer closes in hand when its whole hand goes down under 40, and not without the rule; it
// keeps the card taken from the pile for a meld the same turn, and lays off a card that fits rather
// than throw it.
TEST(HouseRules, TheComputerUsesThem) {
    struct Case {
        const char* name;
        int mask;
        std::string hand, pile;
        bool opened;
        std::vector<std::string> table;
        bool over;          // the turn closes the game
    };
    const std::vector<Case> cases = {
        {"chiusura in mano", 1, "2a 3a 4a 5b 5c 5d", "Kd", false, {}, true},
        {"no chiusura in mano without the rule", 0, "2a 3a 4a 5b 5c 5d", "Kd", false, {}, false},
        {"a card that fits is laid off, not thrown", 4, "8a Kc", "Jd", true, {"5a 6a 7a"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play::Position p = position(4, 1, c.hand, c.table, c.pile, c.opened, false);
        p.rules = only(c.mask);
        // the stock's top is a card nobody can use
        const auto nine = std::find(p.stock.begin(), p.stock.end(), codes("9c.1")[0]);
        if (nine != p.stock.end()) std::rotate(p.stock.begin(), nine, nine + 1);
        play::playComputerTurn(p, [](const play::Move&, const play::Position&) {});
        EXPECT_EQ(play::checkPosition(p), "");
        EXPECT_EQ(p.over, c.over);
        if (c.over) {
            EXPECT_TRUE(p.closedInHand);
        }
        if (c.mask == 4) {
            ASSERT_EQ(p.table.size(), 1u);
            EXPECT_EQ(tokens(p.table[0]), "8a 7a 6a 5a");
        }
    }
}

// A record under house rules with seats out reads back and replays to the same end.
TEST(Record, HouseRulesAndSeatsOutReadBackAndReplay) {
    const play::HouseRules rules = play::kFederationRules;
    const play::Position start = play::dealHand(4321, 4, 0, 1u << 3, rules);
    play::GameRecord r;
    r.dealNumber = 4321;
    r.players = 4;
    r.first = 0;
    r.rules = rules;
    r.seatsOut = 1u << 3;
    const play::PlayedGame g = play::playOut(start, true, [&](int seat, const play::Move& m, const play::Position&) {
        r.lines.push_back({seat, false, m});
    });
    ASSERT_EQ(g.failure, "");
    r.end = play::endOf(g.end);
    const std::string text = play::recordText(r);
    EXPECT_NE(text.find("house chiusura-in-mano scarto-da-calare no-scarto-che-attacca jolly-rimesso\n"), std::string::npos);
    EXPECT_NE(text.find("out 3\n"), std::string::npos);
    std::string why;
    const auto back = play::parseRecord(text, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, r);
    const play::Replay rep = play::replay(*back);
    EXPECT_EQ(rep.error, "");
    EXPECT_EQ(rep.positions.back(), g.end);
}
