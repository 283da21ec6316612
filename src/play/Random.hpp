#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

// The one random generator of a run: every shuffle, every computer choice and every other random
// integer comes from here, so one seed (--seed N) makes a whole run reproducible. Without a seed it
// is taken from the clock; seed() tells it, so a run worth repeating can be logged and replayed.
//
// The mapping from the engine's 64-bit output to a range is our own (below), not
// std::uniform_int_distribution, whose algorithm differs between standard libraries: a seed gives the
// same game with libstdc++ and libc++. mt19937_64 itself is fixed by the C++ standard.
class Random {
public:
    explicit Random(std::uint64_t seed);

    // An integer in [minInclusive, maxExclusive), like the engine's random integer; an empty range
    // (maxExclusive <= minInclusive) gives minInclusive and uses no draw.
    int range(int minInclusive, int maxExclusive);

    std::uint64_t seed() const { return seed_; }

    static std::uint64_t seedFromClock();

private:
    std::uint64_t seed_;
    std::mt19937_64 engine_;
};

// The value of --seed: a decimal integer that fits 64 bits, nothing else around it.
std::optional<std::uint64_t> parseSeed(std::string_view text);
