// The expert: it decides from what its seat sees alone, plays sound games at every seating, keeps
// its melds when it throws, and the arena that measures it.

#include <gtest/gtest.h>

#include <algorithm>

#include "play/Arena.hpp"
#include "play/Expert.hpp"
#include "play/Game.hpp"
#include "play/Level.hpp"
#include "play/Random.hpp"
#include "PlayFixture.hpp"

using namespace play;
using playtest::codes;

namespace {

// The cards the seat cannot see (the other hands and the stock) dealt again at random, each hand
// keeping its size: what the seat sees stays as it was.
Position shuffleUnseen(const Position& p, int seat, Random& r) {
    std::vector<int> unseen(p.stock.begin(), p.stock.end());
    for (int s = 0; s < 4; ++s)
        if (s != seat)
            for (const CardRecord& c : p.seats[size_t(s)].hand) unseen.push_back(codeOf(c));
    // the cards a seat took from the pile and still holds are seen by all: they stay where they are
    std::vector<int> fixed;
    for (int s = 0; s < 4; ++s)
        if (s != seat)
            for (int t : p.seats[size_t(s)].taken)
                for (const CardRecord& c : p.seats[size_t(s)].hand)
                    if (codeOf(c) == t) fixed.push_back(t);
    std::erase_if(unseen, [&](int c) { return std::find(fixed.begin(), fixed.end(), c) != fixed.end(); });
    for (size_t i = unseen.size(); i > 1; --i) std::swap(unseen[i - 1], unseen[size_t(r.range(0, int(i)))]);
    Position q = p;
    size_t at = 0;
    for (int s = 0; s < 4; ++s) {
        if (s == seat) continue;
        for (CardRecord& c : q.seats[size_t(s)].hand)
            if (std::find(fixed.begin(), fixed.end(), codeOf(c)) == fixed.end()) c = recordOf(unseen[at++]);
    }
    for (int& c : q.stock) c = unseen[at++];
    EXPECT_EQ(checkPosition(q), "");
    return q;
}

// every position at which an expert seat decides, in a few games of each size
std::vector<Position> expertPositions() {
    std::vector<Position> out;
    for (int players : {2, 4})
        for (int d = 1; d <= 6; ++d) {
            Levels levels = allAt(Level::Principiante);
            levels[0] = levels[2] = Level::Esperto;
            Position start = deal(arena::dealNumber(7, d), players);
            if (start.current == 0 || start.current == 2) out.push_back(start);
            playOut(start, false, [&](int, const Move& m, const Position& now) {
                if (now.over || (now.current != 0 && now.current != 2)) return;
                // before the draw and after it
                if (m.kind == MoveKind::Throw || m.kind == MoveKind::Draw || m.kind == MoveKind::Take) out.push_back(now);
            }, levels);
        }
    return out;
}

}  // namespace

TEST(ExpertSight, TheUnseenCardsChangeNoDecision) {
    const std::vector<Position> positions = expertPositions();
    ASSERT_GT(positions.size(), 100u);
    Random r(99);
    int compared = 0;
    for (const Position& p : positions) {
        const int seat = p.current;
        const bool take = expert::takesDiscard(viewOf(p, seat));
        const std::vector<Move> plan = p.seats[size_t(seat)].drawn ? expert::planTurn(viewOf(p, seat)) : std::vector<Move>{};
        for (int k = 0; k < 3; ++k) {
            const Position q = shuffleUnseen(p, seat, r);
            ASSERT_NE(q, p);
            EXPECT_EQ(expert::takesDiscard(viewOf(q, seat)), take) << positionJson(p);
            if (p.seats[size_t(seat)].drawn) {
                EXPECT_EQ(expert::planTurn(viewOf(q, seat)), plan) << positionJson(p);
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 300);
}

TEST(ExpertSight, ThePileMemoryIsKeptByTheMoves) {
    Position p = playtest::position(2, 0, "2a 3a 4a Jc 7d 8d Kb Kc Qd 5b 6c 9a 10c", {}, "Ad", true, false);
    ASSERT_TRUE(apply(p, Move{MoveKind::Take, -1, {}}).ok());
    ASSERT_TRUE(apply(p, Move{MoveKind::Throw, -1, codes("Jc")}).ok());
    EXPECT_EQ(p.seats[0].taken, codes("Ad"));
    EXPECT_EQ(p.seats[0].thrown, codes("Jc"));
    const SeatView v = viewOf(p, 2);
    EXPECT_EQ(v.taken(0), codes("Ad"));
    EXPECT_EQ(v.thrown(0), codes("Jc"));
}

// Its throw keeps the run and gives up the lone card, before and after the opening.
TEST(ExpertThrow, KeepsAMeldAndThrowsTheLoneCard) {
    for (bool opened : {false, true}) {
        // 2a 3a 4a is a run; the rest pairs up but for the jack of clubs
        Position p = playtest::position(2, 0, "2a 3a 4a Jc 7d 7b 9c 9d 5b 5c Kd Kb 6d 8a", {}, "", opened, true);
        const std::vector<Move> plan = expert::planTurn(viewOf(p, 0));
        ASSERT_FALSE(plan.empty());
        EXPECT_EQ(plan.back().kind, MoveKind::Throw);
        const std::vector<int> run = codes("2a 3a 4a");
        EXPECT_EQ(std::find(run.begin(), run.end(), plan.back().cards[0]), run.end()) << toText(plan.back());
    }
}

// Once opened, of two throws that leave two cards to place, it makes the one after which a card that
// may come puts the whole hand down: the pair of nines waits for a third, the king and the lone nine
// would wait for two cards.
TEST(ExpertThrow, OnceOpenedLeavesTheHandThatTheNextDrawCanClose) {
    Position p = playtest::position(2, 0, "2a 3a 4a 5a 9c 9d Kb", {"Qc Qb Qd"}, "", true, true);
    const std::vector<Move> plan = expert::planTurn(viewOf(p, 0));
    ASSERT_FALSE(plan.empty());
    EXPECT_EQ(plan.back(), (Move{MoveKind::Throw, -1, playtest::codes("Kb")})) << toText(plan.back());
}

// Under "scarto da calare" a seat not yet opened may take the pile's card to open with it: the expert
// does when the card makes its opening, lays it in this turn and throws another; without the rule,
// or with a card that opens nothing, it draws.
TEST(ExpertOpening, TakesThePileCardThatOpensUnderScartoDaCalare) {
    struct Case {
        bool rule;
        const char* top;
        bool takes;
    };
    for (const Case& c : {Case{true, "Kd", true}, Case{false, "Kd", false}, Case{true, "2c", false}}) {
        SCOPED_TRACE(std::string(c.top) + (c.rule ? " under the rule" : " without it"));
        Position p = playtest::position(2, 0, "Kb Kc Qa Qb Qc 2d 5c 7d 9b 4a 6c 8d 3b", {}, c.top, false, false);
        p.current = 0;
        p.rules.scartoDaCalare = c.rule;
        EXPECT_EQ(expert::takesDiscard(viewOf(p, 0)), c.takes);
        if (!c.takes) continue;
        std::vector<Move> moves;
        playComputerTurn(p, [&](const Move& m, const Position&) { moves.push_back(m); }, Level::Esperto);
        ASSERT_GE(moves.size(), 3u);
        EXPECT_EQ(moves[0].kind, MoveKind::Take);
        EXPECT_TRUE(p.seats[0].opened);
        EXPECT_EQ(moves.back().kind, MoveKind::Throw);
        EXPECT_NE(p.current, 0);
        bool laid = false;
        for (const Column& col : p.table)
            for (const CardRecord& card : col) laid = laid || codeOf(card) == playtest::codes("Kd")[0];
        EXPECT_TRUE(laid);
    }
}

// The opening the search finds is laid in one play and comes to 40 or more.
TEST(ExpertOpening, LaysAnOpeningOfFortyWhenTheHandHoldsOne) {
    Position p = playtest::position(2, 0, "Kb Kc Kd 10a Ja Qa 2b 5c 7d 9b 4a 6c 8d 3b", {}, "", false, true);
    const std::vector<Move> plan = expert::planTurn(viewOf(p, 0));
    ASSERT_GE(plan.size(), 2u);
    EXPECT_EQ(plan.front().kind, MoveKind::Lay);
    Position q = p;
    for (const Move& m : plan) ASSERT_TRUE(apply(q, m).ok()) << toText(m);
    EXPECT_TRUE(q.seats[0].opened);
    EXPECT_EQ(q.table.size(), 2u);
}

TEST(ExpertGames, EveryGameAtEverySeatingEndsSoundly) {
    for (int players : {2, 4})
        for (int d = 1; d <= 8; ++d) {
            Levels levels = allAt(Level::Principiante);
            levels[size_t(d % 4)] = Level::Esperto;
            if (players == 2 || d % 3 == 0) levels = allAt(Level::Esperto);
            const PlayedGame g = playOut(deal(arena::dealNumber(3, d), players), true, {}, levels);
            EXPECT_EQ(g.failure, "") << players << " players, deal index " << d;
            EXPECT_TRUE(g.end.over);
        }
}

TEST(Levels, NamesReadBackAnyCase) {
    struct Case {
        const char* text;
        std::optional<Level> level;
    } cases[] = {{"Principiante", Level::Principiante}, {"esperto", Level::Esperto}, {"ESPERTO", Level::Esperto},
                 {"", std::nullopt}, {"medio", std::nullopt}, {"esperto ", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(parseLevel(c.text), c.level) << c.text;
    for (Level l : kLevels) {
        EXPECT_EQ(parseLevel(levelName(l)), l);
        EXPECT_EQ(levelOf(int(l)), l);
    }
    EXPECT_EQ(levelOf(2), std::nullopt);
    EXPECT_EQ(levelOf(-1), std::nullopt);
}

TEST(Arena, PlaysEveryDealAtEverySeatingTheSameOnAnyNumberOfThreads) {
    for (int players : {2, 4}) {
        arena::Config c;
        c.players = players;
        c.deals = 6;
        c.seed = 5;
        c.check = true;
        c.bootstrap = 200;
        c.threads = 1;
        const arena::Report one = arena::run(c);
        c.threads = 3;
        int calls = 0, last = 0;
        const arena::Report three = arena::run(c, [&](int done, int all) {
            ++calls;
            last = done;
            EXPECT_EQ(all, 6);
        });
        EXPECT_EQ(one.failure, "");
        EXPECT_EQ(one.deals, 6);
        EXPECT_EQ(one.games, 6 * players);
        EXPECT_EQ(calls, 6);
        EXPECT_EQ(last, 6);
        EXPECT_EQ(three.winsA, one.winsA);
        EXPECT_EQ(three.winShareA.low, one.winShareA.low);
        EXPECT_EQ(three.pointsLeftA.mean, one.pointsLeftA.mean);
        EXPECT_LE(one.winShareA.low, one.winShareA.mean);
        EXPECT_LE(one.winShareA.mean, one.winShareA.high);
        EXPECT_GT(one.timeA.turns, 0u);
        EXPECT_GE(one.timeA.maxMs, one.timeA.p99Ms);
        EXPECT_GE(one.timeA.p99Ms, one.timeA.medianMs);
        EXPECT_NE(arena::reportText(c, one).find("win share of Esperto"), std::string::npos);
    }
}

TEST(Arena, PlaysMatchesToTheLimitWithASeatOfAAtEachPlace) {
    for (int players : {2, 4}) {
        SCOPED_TRACE(players);
        arena::Config c;
        c.players = players;
        c.deals = 3;
        c.seed = 4;
        c.match = 101;
        c.check = true;
        c.bootstrap = 100;
        const arena::Report r = arena::run(c);
        EXPECT_EQ(r.failure, "");
        EXPECT_EQ(r.games, 3 * players);
        // a match lasts several hands and its losers end past the limit: A lost, or every B is out
        EXPECT_GE(r.hands, 2 * r.games);
        EXPECT_GT(r.pointsLeftA.mean + r.pointsLeftB.mean, 101.0);
        EXPECT_NE(arena::reportText(c, r).find("matches to 101 x " + std::to_string(players) + " seatings"), std::string::npos);
    }
}

// In a match near the limit the expert lets its high cards go first.
TEST(ExpertThrow, NearTheLimitOfAMatchThrowsTheHighLoneCard) {
    Position p = playtest::position(2, 0, "5a 6a 7a 8d 8b 3c 3d 9b 9c Qd Qb 2d Kc Ad", {}, "", false, true);
    const Move single = expert::planTurn(viewOf(p, 0)).back();
    p.matchLimit = 101;
    p.carried = {80, 0, 30, 0};
    const Move match = expert::planTurn(viewOf(p, 0)).back();
    ASSERT_EQ(match.kind, MoveKind::Throw);
    EXPECT_EQ(toText(match), "throw Kc");
    EXPECT_NE(toText(single), "throw Kc") << "a single hand keeps the king toward its opening";
}

// Once opened, a meld that does not close the hand waits in it; in a match it goes down when the
// other seat is near closing, as the points it would leave then count.
TEST(ExpertMelds, WaitInTheHandUntilAMatchNeedsThemDown) {
    struct Case {
        int limit;
        int otherCards;
        bool lays;
    } cases[] = {{0, 13, false}, {0, 3, false}, {101, 13, false}, {101, 4, false}, {101, 3, true}, {101, 1, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.limit) + " " + std::to_string(k.otherCards));
        Position p = playtest::position(2, 0, "5a 6a 7a 2d 9b Kc Jd 4b", {"Qa Qb Qc"}, "", true, true);
        std::vector<CardRecord>& other = p.seats[2].hand;
        while (int(other.size()) > k.otherCards) {
            p.stock.push_back(codeOf(other.back()));
            other.pop_back();
        }
        p.matchLimit = k.limit;
        ASSERT_EQ(checkPosition(p), "");
        const std::vector<Move> plan = expert::planTurn(viewOf(p, 0));
        ASSERT_FALSE(plan.empty());
        EXPECT_EQ(plan.front().kind == MoveKind::Lay, k.lays) << toText(plan.front());
        EXPECT_EQ(plan.back().kind, MoveKind::Throw);
    }
}

// Self-play's matches play at the level asked: the expert's differ from the old computer's and
// end soundly, every position checked, under the house rules too.
TEST(ExpertGames, MatchesAtTheExpertsLevelEndSoundly) {
    for (int players : {2, 3, 4})
        for (const HouseRules& rules : {HouseRules{}, kFederationRules}) {
            SCOPED_TRACE(std::to_string(players) + " players, rules " + std::to_string(toMask(rules)));
            const PlayedMatch expert = playMatch(40 + std::uint64_t(players), players, 101, rules, true, {}, {}, allAt(Level::Esperto));
            const PlayedMatch old = playMatch(40 + std::uint64_t(players), players, 101, rules, true);
            EXPECT_EQ(expert.failure, "");
            EXPECT_TRUE(matchOver(expert.sheet));
            EXPECT_NE(expert.hash, old.hash);
        }
}

TEST(Arena, BootstrapIntervalsHoldTheMeanAndShrinkWithMoreDeals) {
    std::vector<double> sums, counts;
    for (int i = 0; i < 40; ++i) sums.push_back(i % 2), counts.push_back(1);
    const arena::Interval small = arena::bootstrapRatio(sums, counts, 500, 1);
    for (int i = 0; i < 4000; ++i) sums.push_back(i % 2), counts.push_back(1);
    const arena::Interval large = arena::bootstrapRatio(sums, counts, 500, 1);
    EXPECT_NEAR(small.mean, 0.5, 1e-9);
    EXPECT_LT(small.low, 0.5);
    EXPECT_GT(small.high, 0.5);
    EXPECT_LT(large.high - large.low, small.high - small.low);
    // every deal alike: no spread at all
    const arena::Interval flat = arena::bootstrapRatio({1, 1, 1}, {2, 2, 2}, 100, 1);
    EXPECT_EQ(flat.low, 0.5);
    EXPECT_EQ(flat.high, 0.5);
}
