#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Random;

// The number of a deal, 1..999999. The number alone fixes the shuffle and who begins: the same number
// deals the same cards on every machine, since the shuffle draws from a generator of its own, seeded
// by the number, through Random's portable range mapping.
//
// Who begins: the seat in play of index number mod seats in play (with four players seats 0..3 in
// turn order; with three, 0 south, 1 west, 2 east; with two, 0 south and 1 north).
namespace DealNumber {

inline constexpr int kMin = 1;
inline constexpr int kMax = 999999;

bool valid(int number);
// the 108 codes top first
std::vector<int> shuffle(int number);
// the seat (0..3) that begins deal `number` with `numeroPl` players
int firstSeat(int number, int numeroPl);
// A fresh number whose first seat is `seat`, so a series of games still goes round the table. Drawn
// from `random` (the seeded generator keeps a run reproducible).
int fresh(Random& random, int seat, int numeroPl);
// a fresh number from the system's random device, when no seed was asked for
int freshFromDevice(int seat, int numeroPl);
std::optional<int> parse(std::string_view text);
// "Partita n. 48213"
std::string label(int number);

}  // namespace DealNumber
