#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "play/Level.hpp"
#include "play/Moves.hpp"
#include "play/Position.hpp"

// A whole game played out by the computer at every seat, on positions alone.
namespace play {

inline constexpr std::uint64_t kHashBasis = 14695981039346656037ull;
// Folds what a position shows (whose turn, the flags, the stock's size, every hand, the pile's size
// and top, every column in order) into a running hash: the hash of a game is that of its positions
// after every move, which is the same whoever plays the game out, with or without a window.
std::uint64_t hashPosition(std::uint64_t h, const Position& p);
std::uint64_t mixHash(std::uint64_t h, std::uint64_t v);

struct PlayedGame {
    Position end;
    int moves = 0;
    std::uint64_t hash = kHashBasis;
    std::string failure;  // empty unless a turn did not end or a position broke the rules
};

// A turn cap keeps a fault from spinning for ever; a real game of four ends in well under a hundred
// turns a seat.
inline constexpr int kMaxTurns = 2000;

// check: every position is checked (every card once, every column a meld)
// the seat that moved, the move, the position after it
using MoveObserver = std::function<void(int, const Move&, const Position&)>;
// levels: how each seat plays
using Levels = std::array<Level, 4>;
inline constexpr Levels kAllPrincipiante{Level::Principiante, Level::Principiante, Level::Principiante, Level::Principiante};
inline Levels allAt(Level l) { return Levels{l, l, l, l}; }
PlayedGame playOut(Position start, bool check, const MoveObserver& onMove = {}, const Levels& levels = kAllPrincipiante);

// A match played out by the computer at every seat: hand after hand, each dealt to the seats still
// in, begun by the next seat still in, until one seat is left. The deal numbers come from a generator
// seeded with matchSeed, the first hand begun by the seat the seed gives.
struct PlayedMatch {
    MatchSheet sheet;
    std::vector<int> deals, firsts;  // per hand
    int moves = 0;
    std::uint64_t hash = kHashBasis;
    std::string failure;
};
inline constexpr int kMaxHands = 200;
// onHand: after each hand, its end position and the sheet with it
using HandObserver = std::function<void(const Position&, const MatchSheet&)>;
PlayedMatch playMatch(std::uint64_t matchSeed, int players, int limit, const HouseRules& rules, bool check,
                      const MoveObserver& onMove = {}, const HandObserver& onHand = {},
                      const Levels& levels = kAllPrincipiante);
// the points left in each seat's hand (0 for seats holding nothing)
std::vector<int> pointsLeft(const Position& p);

// The deal number of game `index` of a self-play run seeded with runSeed: drawn, as a fresh number,
// from the run's generator seeded anew for each game, with the first seat going round the table.
int selfPlayDeal(std::uint64_t gameSeed, int previousFirst, int players);

}  // namespace play
