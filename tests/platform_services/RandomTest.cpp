/*
 * Checks a seeded generator's range(lo, hi) and the parsing of seeds from text. Each generator is
 * built from a fixed seed, so sequences can be compared between separate instances.
 */
#include "play/Random.hpp"

#include <array>
#include <climits>
#include <gtest/gtest.h>

namespace {
std::vector<int> draws(std::uint64_t seed, int n) {
    Random r(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(r.range(0, 108));
    return out;
}
}  // namespace

TEST(Random, OneSeedOneSequence) {
    EXPECT_EQ(draws(42, 500), draws(42, 500));
    EXPECT_NE(draws(42, 500), draws(43, 500));
    EXPECT_EQ(Random(7).seed(), 7u);
}

TEST(Random, StaysInItsHalfOpenRange) {
    struct Case {
        int lo, hi;
    };
    // The upper bound is excluded, so {0, 1} allows only 0. {INT_MIN, INT_MAX} spans 2^32 - 1
    // values, a width that overflows a signed 32-bit subtraction.
    const Case cases[] = {{0, 1},  {0, 2},       {-5, 5},          {0, 108},         {-1, 0},
                          {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 1}, {INT_MIN, INT_MAX}, {-1000000, 3}};
    Random r(2024);
    for (const auto& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            int v = r.range(c.lo, c.hi);
            ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
            ASSERT_LT(v, c.hi) << c.lo << ".." << c.hi;
        }
    }
}

TEST(Random, EveryValueComesUpEvenly) {
    // 3000 draws of three values: about 1000 each, 26 either side; 800..1200 catches a value that
    // never comes (an off-by-one at either end) or a lopsided mapping.
    Random r(1);
    std::array<int, 3> count{};
    // Adding 1 maps the values -1, 0 and 1 to indexes 0, 1 and 2.
    for (int i = 0; i < 3000; ++i)
        ++count[r.range(-1, 2) + 1];
    for (int c : count) {
        EXPECT_GT(c, 800);
        EXPECT_LT(c, 1200);
    }
}

TEST(Random, EmptyRangeGivesItsStartAndUsesNoDraw) {
    Random a(9), b(9);
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 3), 5);
    // b has drawn nothing yet, so equal values show that both empty ranges left a's sequence where
    // it was.
    EXPECT_EQ(a.range(0, 1000000), b.range(0, 1000000));
}

TEST(Random, ParseSeed) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> seed;
    };
    // 18446744073709551615 is 2^64 - 1, the largest seed; one more must give an empty optional,
    // not wrap to 0.
    const Case cases[] = {
        {"0", 0},           {"42", 42},      {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", {}},        {"-1", {}}, {"+1", {}}, {"", {}}, {" 1", {}}, {"1x", {}}, {"0x10", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseSeed(c.text), c.seed) << '"' << c.text << '"';
}
