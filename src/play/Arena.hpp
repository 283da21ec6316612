#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "play/Level.hpp"

// Two levels of the computer measured against each other on the same deals: every deal is played
// with the seats of A and B swapped (two players) or with A at each of the four seats in turn and B at
// the other three (four players), so that the cards favour neither.
namespace play::arena {

struct Config {
    Level a = Level::Esperto;
    Level b = Level::Principiante;
    int players = 2;
    int deals = 100;
    std::uint64_t seed = 1;
    int threads = 0;        // 0: every core
    int bootstrap = 1000;   // resamples of the deals for the intervals
    bool check = false;     // every position checked (every card once, every column a meld)
    int match = 0;          // a match to this limit (two players) instead of single hands
};

// The deal numbers of a run: drawn from the seed, one per deal, the same on every machine.
int dealNumber(std::uint64_t seed, int index);

// What one deal gave A: its games, its wins, the points left in its hand (ace 11, joker 25; 0 for a
// win) summed over its games, and the games that ended with the stock run out. In a match a game is a
// whole match, won by the last seat left, its points A's total at the end; hands counts the hands.
struct DealResult {
    int games = 0;
    int winsA = 0;
    int pointsA = 0;
    int pointsB = 0;  // B's mean over its seats, summed over the games
    int noWinner = 0;
    int hands = 0;
    std::string failure;  // a position broke the rules or a game did not end
};
// Plays one deal (every seating of it) and times each computer turn, in microseconds of the thread's
// own running time, per level.
DealResult playDeal(const Config& c, int index, std::vector<float>& microsA, std::vector<float>& microsB);

struct Interval {
    double mean = 0, low = 0, high = 0;
};
struct Timing {
    double medianMs = 0, p99Ms = 0, maxMs = 0;
    std::size_t turns = 0;
};
struct Report {
    int deals = 0, games = 0, winsA = 0, noWinner = 0, hands = 0;
    Interval winShareA;    // A's wins over its games
    Interval pointsLeftA;  // per game
    Interval pointsLeftB;
    Timing timeA, timeB;
    std::string failure;  // the first fault, with its deal
};
// progress(done deals, all deals) from one thread at a time
Report run(const Config& c, const std::function<void(int, int)>& progress = {});

// The 95% interval of the mean of per-deal values (sums and counts), by resampling whole deals with
// a generator seeded from seed.
Interval bootstrapRatio(const std::vector<double>& sums, const std::vector<double>& counts, int resamples,
                        std::uint64_t seed);
Timing timing(std::vector<float> micros);

// The report as lines of text, for the command line.
std::string reportText(const Config& c, const Report& r);

}  // namespace play::arena
