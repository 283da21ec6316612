// Whole games played by the computer at every seat, each move checked (see SelfPlay): many seeds, the
// skipping clock against stepping every frame, and the checker catching what it is there to catch.

#include <gtest/gtest.h>

#include "cards/CardsFixture.hpp"
#include "platform_services/TempDir.hpp"
#include "players/SelfPlay.hpp"
#include "ui/Speech.hpp"

namespace {

// the stand-in pictures of the card tests: the game's card size, nothing drawn
struct Player {
    CardsFixture pictures;
    SelfPlayResult play(int players, int games, std::uint64_t seed, bool skip = true,
                        play::Level level = play::Level::Principiante) {
        EngineServices s;
        s.assets = &pictures.assets;
        s.log = &pictures.log;
        SelfPlayRun run;
        run.players = players;
        run.games = games;
        run.seed = seed;
        run.skipIdle = skip;
        run.level = level;
        return runSelfPlay(s, ScreenInfo{1920, 1920, 1080}, run);
    }
};

std::vector<std::string> lines(const SelfPlayResult& r) {
    std::vector<std::string> out;
    for (const SelfPlayGame& g : r.games) out.push_back(g.json());
    return out;
}

// Seeds in blocks, one test each, so that a parallel ctest spreads them.
constexpr int kBlock = 12;
struct Block {
    int players;
    int index;
    play::Level level = play::Level::Principiante;
};
class ManySeeds : public ::testing::TestWithParam<Block> {};

}  // namespace

TEST_P(ManySeeds, EveryGameEndsSoundly) {
    const Block b = GetParam();
    Player run;
    const std::uint64_t seed = 10000 * std::uint64_t(b.players) + std::uint64_t(kBlock * b.index);
    const SelfPlayResult r = run.play(b.players, kBlock, seed, true, b.level);
    ASSERT_FALSE(r.failure) << *r.failure;
    ASSERT_EQ(r.games.size(), size_t(kBlock));
    for (const SelfPlayGame& g : r.games) {
        int cards = 0, turns = 0;
        for (int s = 0; s < 4; ++s) cards += g.cards[size_t(s)], turns += g.turns[size_t(s)];
        EXPECT_GT(turns, 0) << g.json();
        if (g.winner >= 0) EXPECT_EQ(g.cards[size_t(g.winner)], 0) << g.json();
        else EXPECT_GT(cards, 0) << g.json();
    }
    // the same games on the model alone, move for move: the same lines but for the game clock
    SelfPlayRun model;
    model.players = b.players;
    model.games = kBlock;
    model.seed = seed;
    model.level = b.level;
    const SelfPlayResult m = runModelSelfPlay(model);
    ASSERT_FALSE(m.failure) << *m.failure;
    ASSERT_EQ(m.games.size(), r.games.size());
    for (size_t i = 0; i < r.games.size(); ++i) {
        SelfPlayGame timed = m.games[i];
        timed.seconds = r.games[i].seconds;
        EXPECT_EQ(timed.json(), r.games[i].json());
    }
}

INSTANTIATE_TEST_SUITE_P(Four, ManySeeds, ::testing::Values(Block{4, 0}, Block{4, 1}, Block{4, 2}, Block{4, 3},
                                                              Block{4, 4}, Block{4, 5}, Block{4, 6}, Block{4, 7},
                                                              Block{4, 8}, Block{4, 9}, Block{4, 10}, Block{4, 11}));
INSTANTIATE_TEST_SUITE_P(Two, ManySeeds, ::testing::Values(Block{2, 0}, Block{2, 1}, Block{2, 2}, Block{2, 3},
                                                             Block{2, 4}, Block{2, 5}, Block{2, 6}, Block{2, 7},
                                                             Block{2, 8}, Block{2, 9}, Block{2, 10}, Block{2, 11}));
// the expert through the scene: its own task, the same decisions as on the model
INSTANTIATE_TEST_SUITE_P(Expert, ManySeeds,
                         ::testing::Values(Block{4, 0, play::Level::Esperto}, Block{4, 1, play::Level::Esperto},
                                           Block{2, 0, play::Level::Esperto}, Block{2, 1, play::Level::Esperto}));

// Skipping the idle frames lands on the frames stepping wakes the tasks in: the same games to the
// byte, over the same number of frames; and the same seed gives the same games again.
TEST(SelfPlayClock, SkippingIdleFramesPlaysTheGamesSteppingPlays) {
    for (int players : {4, 2}) {
        SCOPED_TRACE(players);
        Player run;
        const SelfPlayResult stepped = run.play(players, 6, 77, false);
        const SelfPlayResult skipped = run.play(players, 6, 77, true);
        const SelfPlayResult again = run.play(players, 6, 77, true);
        ASSERT_FALSE(stepped.failure) << *stepped.failure;
        ASSERT_FALSE(skipped.failure) << *skipped.failure;
        EXPECT_EQ(lines(skipped), lines(stepped));
        EXPECT_EQ(lines(again), lines(skipped));
        EXPECT_EQ(stepped.framesSkipped, 0u);
        EXPECT_GT(skipped.framesSkipped, skipped.framesRun);  // most of a game is pauses
        EXPECT_EQ(skipped.framesRun + skipped.framesSkipped, stepped.framesRun);
        EXPECT_EQ(skipped.seconds, stepped.seconds);
    }
}

namespace {

// A self-play run on a test engine, to break something in the middle of it.
struct Watched : CardsFixture {
    SelfPlay play;
    explicit Watched(double cap = SelfPlay::kCapSeconds)
        : play(*engine, SelfPlay::Config{3, 5, cap, true}, [this](std::uint64_t s) { random = Random(s); }) {
        prefs.setInt("numPlayer", 4);
        prefs.setInt("audioState", 0);
        driver->setAfterFrame([this] { play.afterFrame(); });
        driver->setQuiet([this] { return play.quiet(); });
        play.start();
    }
    MgrGame& m() { return mgr(); }
    void runUntil(const std::function<bool()>& pred) { driver->runUntil([&] { return pred() || play.failure(); }, 4000); }
};

}  // namespace

// A seat marked as opened in its turn without melds on the table, or out of its turn, is caught at
// the next move.
TEST(SelfPlayChecks, AnOpeningWithoutItsFortyIsCaught) {
    for (bool ownTurn : {true, false}) {
        SCOPED_TRACE(ownTurn);
        Watched w;
        w.runUntil([&] { return w.m().idxCurrPl == 1 && !w.m().players[1]->aperturaOk; });
        ASSERT_FALSE(w.play.failure());
        w.m().players[ownTurn ? 1 : 3]->aperturaOk = true;
        w.m().adoptScene();
        w.runUntil([] { return false; });
        ASSERT_TRUE(w.play.failure());
        EXPECT_NE(w.play.failure()->find(ownTurn ? "counts as opened with 0 points" : "opened out of its turn"),
                  std::string::npos)
            << *w.play.failure();
        EXPECT_NE(w.play.failure()->find("seed 5"), std::string::npos);
    }
}

// A seat that nobody plays (here the person's, given back) stops the game: reported, not waited for.
TEST(SelfPlayChecks, AGameThatStopsIsReported) {
    Watched w(900);
    w.m().players[0]->setAutomatic(false);
    w.runUntil([] { return false; });
    ASSERT_TRUE(w.play.failure());
    const std::string& f = *w.play.failure();
    EXPECT_TRUE(f.find("stalled") != std::string::npos || f.find("has not ended") != std::string::npos) << f;
    EXPECT_LT(w.engine->time(), 1000);
}

namespace {

// One self-played game on an engine of its own, read aloud into a recording, moved on a frame at a
// time by whoever holds it.
struct Beside : CardsFixture {
    TempDir dir;
    SelfPlay play;
    Beside(int players, int width, std::uint64_t seed)
        : CardsFixture(width, width * 9 / 16),
          play(*engine, SelfPlay::Config{1, seed, SelfPlay::kCapSeconds, true},
               [this](std::uint64_t s) { random = Random(s); }) {
        prefs.setInt("numPlayer", players);
        prefs.setInt("audioState", 0);
        setSpeechLog(*engine, dir / "said.txt");
        driver->setAfterFrame([this] { play.afterFrame(); });
        play.start();
    }
    bool going() const { return !play.done() && !play.failure(); }
    // the game's line, then every utterance
    std::vector<std::string> outcome() {
        std::vector<std::string> out;
        for (const SelfPlayGame& g : play.games()) out.push_back(g.json());
        const std::vector<std::string>& said = speechRecording(*engine)->said;
        out.insert(out.end(), said.begin(), said.end());
        return out;
    }
};

}  // namespace

// Two games in one process, frame by frame in turn, on screens of different layouts: each plays, and
// is read aloud, exactly as it does alone.
TEST(SelfPlaySideBySide, TwoEnginesInOneProcessPlayAsEachDoesAlone) {
    const auto alone = [](int players, int width, std::uint64_t seed) {
        Beside b(players, width, seed);
        while (b.going()) b.driver->step(1);
        EXPECT_FALSE(b.play.failure()) << *b.play.failure();
        return b.outcome();
    };
    const std::vector<std::string> south = alone(2, 1280, 31), west = alone(4, 1920, 32);
    ASSERT_GT(south.size(), 1u) << "a game that nothing was said of";
    Beside a(2, 1280, 31), b(4, 1920, 32);
    while (a.going() || b.going()) {
        if (a.going()) a.driver->step(1);
        if (b.going()) b.driver->step(1);
    }
    ASSERT_FALSE(a.play.failure()) << *a.play.failure();
    ASSERT_FALSE(b.play.failure()) << *b.play.failure();
    EXPECT_EQ(a.outcome(), south);
    EXPECT_EQ(b.outcome(), west);
}
