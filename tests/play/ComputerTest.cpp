// The computer's decisions see only what its seat sees, and whole games played out on positions end
// soundly.

#include <algorithm>

#include "PlayFixture.hpp"
#include "play/Computer.hpp"
#include "play/Game.hpp"
#include "play/Random.hpp"

using namespace playtest;

namespace {

// the position just before move `at` of a played game (or its end)
play::Position positionAt(int deal, int players, int at) {
    play::Position start = play::deal(deal, players);
    play::Position found = start;
    int n = 0;
    play::playOut(start, false, [&](int, const play::Move&, const play::Position& p) {
        if (++n == at) found = p;
    });
    return found;
}

// every card the seat to play cannot see (the other hands, the stock below its top) dealt anew
play::Position shuffledUnseen(play::Position p, std::uint64_t seed) {
    std::vector<int> unseen;
    for (int s = 0; s < 4; ++s)
        if (s != p.current)
            for (const CardRecord& c : p.seats[size_t(s)].hand) unseen.push_back(play::codeOf(c));
    unseen.insert(unseen.end(), p.stock.begin() + (p.stock.empty() ? 0 : 1), p.stock.end());
    Random r(seed);
    for (size_t i = unseen.size(); i > 1; --i) std::swap(unseen[i - 1], unseen[size_t(r.range(0, int(i)))]);
    size_t k = 0;
    for (int s = 0; s < 4; ++s)
        if (s != p.current)
            for (CardRecord& c : p.seats[size_t(s)].hand) c = play::recordOf(unseen[k++]);
    for (size_t i = p.stock.empty() ? 0 : 1; i < p.stock.size(); ++i) p.stock[i] = unseen[k++];
    return p;
}

std::vector<std::string> turnOf(play::Position p) {
    std::vector<std::string> moves;
    play::playComputerTurn(p, [&](const play::Move& m, const play::Position&) { moves.push_back(play::toText(m)); });
    return moves;
}

}  // namespace

TEST(Computer, AHiddenCardNeverChangesADecision) {
    int turns = 0, withPlay = 0;
    for (int deal = 1; deal <= 60; ++deal) {
        const int players = deal % 2 ? 4 : 2;
        for (int at : {1, 9, 25, 45, 70}) {
            const play::Position p = positionAt(deal, players, at);
            if (p.over || p.seats[size_t(p.current)].drawn) continue;
            const std::vector<std::string> mine = turnOf(p);
            for (std::uint64_t seed : {1u, 2u}) {
                const play::Position other = shuffledUnseen(p, seed * 1000 + std::uint64_t(deal));
                ASSERT_EQ(play::checkPosition(other), "");
                ASSERT_NE(other, p);
                EXPECT_EQ(turnOf(other), mine) << "deal " << deal << " before move " << at;
            }
            ++turns;
            if (mine.size() > 2) ++withPlay;
        }
    }
    // the cases must include turns that do more than draw and throw
    EXPECT_GT(turns, 100);
    EXPECT_GT(withPlay, 30);
}

TEST(Computer, TakesTheDiscardOnlyWhenItHelps) {
    // opened, with 8a 9a in hand: 7a on the pile makes a run
    play::Position p = position(4, 1, "8a 9a Kc 2d", {"5b 5c 5d"}, "7a", true, false);
    EXPECT_TRUE(play::computer::takesDiscard(play::viewOf(p, 1)));
    // the same card is worth nothing to a hand of other cards
    play::Position q = position(4, 1, "8b 10c Kc 2d", {"5b 5c 5d"}, "7a", true, false);
    EXPECT_FALSE(play::computer::takesDiscard(play::viewOf(q, 1)));
    // not before the opening
    play::Position r = position(4, 1, "8a 9a Kc 2d", {"5b 5c 5d"}, "7a", false, false);
    EXPECT_FALSE(play::computer::takesDiscard(play::viewOf(r, 1)));
}

TEST(Computer, NeverThrowsBackTheCardItTook) {
    // a lone king taken for nothing better to do would be the least worth keeping
    play::Position p = position(4, 1, "5c 5d 9a 9b", {"6b 7b 8b"}, "Kc", true, false);
    ASSERT_TRUE(play::apply(p, move(play::MoveKind::Take)).ok());
    const int code = play::computer::throwChoice(play::viewOf(p, 1), {});
    EXPECT_NE(code, codes("Kc")[0]);
    EXPECT_TRUE(play::apply(p, play::Move{play::MoveKind::Throw, -1, {code}}).ok());
}

TEST(Computer, WholeGamesOnPositionsEndSoundly) {
    for (int players : {4, 2})
        for (int deal = 1; deal <= 100; ++deal) {
            const play::PlayedGame g = play::playOut(play::deal(deal * 7919, players), true);
            ASSERT_EQ(g.failure, "") << "deal " << deal * 7919;
            EXPECT_TRUE(g.end.over);
            EXPECT_EQ(play::checkPosition(g.end), "");
            if (g.end.winner >= 0) EXPECT_TRUE(g.end.seats[size_t(g.end.winner)].hand.empty());
            else EXPECT_TRUE(g.end.stock.empty());
        }
}
