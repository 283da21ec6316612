#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "play/Level.hpp"

class MgrGame;

// One self-played game as the run reports it: its seed, the seat that began, the winner (-1: the stock
// ran out), turns and cards left per seat, its length on the game's clock from the deal to the end
// (0 on the model alone), its moves (draws, takes, melds, lay-offs, jokers, throws) and a hash of the
// game in play's position after each of them and of the winner: the same whether the game is played
// on the model alone or through the scene.
struct SelfPlayGame {
    std::uint64_t seed = 0;
    int players = 2;
    int first = -1;
    int winner = -1;
    std::array<int, 4> turns{}, cards{};
    double seconds = 0;
    int moves = 0;
    std::uint64_t hash = 0;
    // one JSON line; the per-seat lists hold the seats in play
    std::string json() const;
};

// Self-play: every seat of a game scene played by the computer, game after game, each checked after
// every move. A move is any frame that changes what the seats hold or the turn: a draw, a take from
// the pile, melds, a lay-off, a joker, a throw, a turn passed on. After each one:
//   - every one of the 108 cards exactly once and every table column a meld (MgrGame::chkConsistency);
//   - the turn goes to the seat that begins, then from seat to seat in order;
//   - a hand is never empty, except the thrower's after its last card, and then the game ends;
//   - a seat becomes opened only in its own turn and with melds worth 40 or more laid in that turn;
//   - a game ends (a win or an empty stock) within the cap on the game's clock, and never stalls
//     with no task left to wake.
// The first fault stops the run with the game's seed, the move and the state.
//
// Game i of a run is shuffled from seed + i; the seat that begins goes round as the game does it.
class SelfPlay {
public:
    static constexpr double kCapSeconds = 3600;  // a game of four lasts about twelve minutes

    struct Config {
        int games = 1;
        std::uint64_t seed = 0;
        double capSeconds = kCapSeconds;
        bool check = true;  // the invariants; the move hash is kept either way
        double panelSeconds = 0;  // how long the end-of-game panel stays before the next game
    };

    // reseed gives the next shuffle its seed
    SelfPlay(Engine& engine, Config config, std::function<void(std::uint64_t)> reseed);

    // Seeds the first game and opens the game scene with every seat automatic (the number of players
    // is the preference numPlayer, as for the person).
    void start();
    // after every frame: the moves of the frame, a game's end and the next one's start
    void afterFrame();
    bool done() const { return done_; }
    // Nothing but the timed tasks can change the scene: no card glides or is dragged and no pointer
    // is held. The run itself queues no input.
    bool quiet() const;

    const std::optional<std::string>& failure() const { return failure_; }
    const std::vector<SelfPlayGame>& games() const { return games_; }
    std::function<void(const SelfPlayGame&)> onGame;

    static std::uint64_t gameSeed(std::uint64_t runSeed, int index) { return runSeed + std::uint64_t(index); }

private:
    struct Snapshot {
        int cur = -1;
        std::array<int, 4> hand{}, handSum{};
        int pile = 0, pileTop = 0, columns = 0, tableCards = 0, tableSum = 0, stock = 0;
        unsigned opened = 0, drawn = 0;
        bool operator==(const Snapshot&) const = default;
    };
    MgrGame* mgr() const;
    Snapshot snapshot() const;
    void onMove(const Snapshot& before, const Snapshot& now);
    void endGame(const Snapshot& now);
    void nextGame();
    void fail(const std::string& what, const Snapshot& before, const Snapshot& now);
    int openedPoints(int fromColumn, std::string* each = nullptr) const;

    Engine& engine_;
    Config config_;
    std::function<void(std::uint64_t)> reseed_;
    MgrGame* mgr_ = nullptr;
    std::optional<std::string> failure_;
    std::vector<SelfPlayGame> games_;
    bool done_ = false;

    // the game under way
    SelfPlayGame game_;
    Snapshot last_;
    bool waitingPanel_ = false;  // a game has ended; the panel has not shown yet
    bool waitingDeal_ = false;   // the next game has been asked for; its deal has not begun
    bool dealt_ = false;        // the first turn has been given
    int emptySeat_ = -1;        // a seat that has thrown its last card
    double startTime_ = 0;
    double panelSince_ = -1;
    std::uint64_t startFrame_ = 0;
    std::array<int, 4> columnsAtTurn_{};
};

// A headless self-play run on a fresh engine of its own: the given pictures, files (the statistics; a
// temporary folder, removed afterwards, when none is given) and log, settings in memory at the menu's defaults with sound off, so that no stored
// setting changes the games, and the clock skipping the frames in which nothing moves (or stepping
// every frame, to compare).
struct SelfPlayRun {
    int players = 2;
    int games = 1;
    std::uint64_t seed = 0;
    bool skipIdle = true;
    // on positions alone: no engine, no frames, no scene (the same games, move for move)
    bool model = false;
    bool check = true;
    std::string recordDir;  // a record of each game in this folder
    std::string speechLog;  // where the spoken play of the games is recorded (--speech-log), if anywhere
    play::Level level = play::Level::Principiante;  // every seat's
    SelfPlay::Config config() const { return SelfPlay::Config{games, seed, SelfPlay::kCapSeconds, true, 0}; }
};
struct SelfPlayResult {
    std::vector<SelfPlayGame> games;
    std::optional<std::string> failure;
    std::uint64_t framesRun = 0, framesSkipped = 0;
    double seconds = 0;  // on the game's clock, the whole run
};
// The same games on the value model alone: no engine, no scene, no files.
SelfPlayResult runModelSelfPlay(const SelfPlayRun& run, const std::function<void(const SelfPlayGame&)>& onGame = {});
SelfPlayResult runSelfPlay(const EngineServices& base, const ScreenInfo& screen, const SelfPlayRun& run,
                           const std::function<void(const SelfPlayGame&)>& onGame = {});

// The signature of the computer's play: a hash of fixed seeded games of four and of two players, their
// outcomes and the positions after every move: any change to how the computer plays changes it; a
// refactor, or a glide that takes longer, does not. On the model alone, or through the scene (base
// and screen then give its pictures and size); the two agree.
struct SelfPlaySignature {
    std::uint64_t hash = 0;
    int games = 0;
    std::optional<std::string> failure;
};
inline constexpr int kSignatureGames = 24;  // per mode, seeds 1..24
SelfPlaySignature selfPlaySignature(const EngineServices& base, const ScreenInfo& screen, bool model = true,
                                    play::Level level = play::Level::Principiante);

// Model self-play's speed: the median wall time of one game, in milliseconds, over `games` games of
// each mode (checks off), for the bench line.
struct SelfPlaySpeed {
    double fourMs = 0, twoMs = 0;
    int games = 0;
};
SelfPlaySpeed modelSelfPlaySpeed(int games, play::Level level = play::Level::Principiante);
