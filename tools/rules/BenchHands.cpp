/*
 * Builds the bench's fixed inputs in two ways: deals from a seeded shuffle, and a written list of
 * hands parsed from card tokens. For the deals, one generator runs on from hand to hand, so both
 * the order of the deck and the order of the draws decide what comes out. Changing either gives
 * other hands for the same seed.
 */
#include "BenchHands.hpp"

#include <sstream>
#include <utility>

namespace benchhands {
namespace {

// splitmix64: tiny, and the same on every standard library
struct Random {
    std::uint64_t state;
    // Only the added constant moves the state; the mixing works on a copy. The arithmetic wraps at
    // 64 bits, as unsigned types do.
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must be above zero.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

// Two rounds of 4 x 13 + 2 = 54 cards make 108. The shuffle moves positions, so the order built
// here is part of the result.
std::vector<CardId> deck() {
    std::vector<CardId> d;
    for (int dorso = 0; dorso < 2; ++dorso) {
        for (int seme = 0; seme < 4; ++seme) {
            for (int valore = 1; valore <= 13; ++valore) d.push_back(CardId{valore, seme, dorso});
        }
        d.push_back(CardId{14, 5, dorso});
        d.push_back(CardId{14, 6, dorso});
    }
    return d;
}

// A token that parseCardToken does not accept is left out, so the hand can be shorter than its
// text.
std::vector<CardId> parse(const std::string& text) {
    std::vector<CardId> ids;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (auto id = parseCardToken(token)) ids.push_back(*id);
    }
    return ids;
}

// Position matters: hardHands numbers its labels by it, and a new entry in the middle renumbers
// those after it.
const char* const kHard[] = {
    "9a 9a.1 10a 10a.1 Ja Ja.1 Qa Qa.1 Ka Ka.1 Aa Aa.1 X X6",
    "Aa 2a 3a 4a 5a 6a 7a 8a 9a 10a Ja Qa Ka X",
    "2a 2a.1 3a 3a.1 4a 4a.1 5a 5a.1 6a 6a.1 7a 7a.1 8a 8a.1",
    "2a 2a.1 3a 3a.1 4a 4a.1 5a 5a.1 6a 6a.1 7a 7a.1 8a",
    "5b 6b 7b 8b 9b 10b Jb 5b.1 6b.1 7b.1 8b.1 9b.1 X X6",
    "4d 5d 6d 7d 8d 9d 10d 4d.1 5d.1 6d.1 7d.1 8d.1 9d.1 10d.1",
    "2c 3c 4c 5c 6c 7c 8c 9c 10c Jc Qc Kc X X6",
    "Ac 2c 3c 4c 5c 6c 7c 8c 9c 10c Jc Qc Kc Ac.1",
    "Qb Kb Ab 2b 3b Qb.1 Kb.1 Ab.1 2b.1 3b.1 X X6 X.1 Jb",
    "X X6 X.1 X6.1 3c 4c 5c 6c 7c 8c 9c 10c Jc Qc",
    "3a 5a 7a 9a Ja Ka X X6 X.1 X6.1 2b 4b 6b 8b",
    "7a 7a.1 7b 7b.1 7c 7c.1 7d 7d.1 X X6 X.1 X6.1 8a 9a",
    "Aa Aa.1 Ab Ab.1 Ac Ac.1 Ad Ad.1 2a 3a Qa Ka X X6",
    "Ka Kb Kc Kd Ka.1 Kb.1 Kc.1 Kd.1 Qa Qb Qc Qd X X6",
    "5a 5b 5c 5d 6a 6b 6c 6d 7a 7b 7c 7d X X6",
    "7a 7b 7c 7d Ka Kb Kc Kd 2a 3a 4a 5a",
    "7a 7b 7c 7d Ka Kb Kc Kd 2a 3a 4a 5a X",
    "9d 10d Jd Qd Kd Ad 9d.1 10d.1 Jd.1 Qd.1 Kd.1 Ad.1 X",
    "Aa 2a 3a Aa.1 2a.1 3a.1 Ab 2b 3b Ab.1 2b.1 3b.1 X X6",
    "6a 7a 8a 6b 7b 8b 6c 7c 8c 6d 7d 8d 6a.1 7a.1",
};

}  // namespace

std::vector<BenchHand> seededHands(std::uint64_t seed, int count) {
    Random random{seed};
    std::vector<BenchHand> hands;
    for (int i = 0; i < count; ++i) {
        std::vector<CardId> d = deck();
        // Swaps from the last place down, each with a place at or below it: k = 107 draws from 0
        // to 107, k = 1 from 0 to 1.
        for (int k = static_cast<int>(d.size()) - 1; k > 0; --k) std::swap(d[k], d[random.below(k + 1)]);
        // Drawn after the shuffle from the same generator: 13 + 0 or 13 + 1 cards, taken from the
        // front.
        d.resize(13 + random.below(2));
        hands.push_back(BenchHand{"seed " + std::to_string(seed) + " hand " + std::to_string(i), std::move(d)});
    }
    return hands;
}

std::vector<BenchHand> hardHands() {
    std::vector<BenchHand> hands;
    int line = 0;
    for (const char* text : kHard) hands.push_back(BenchHand{"hard " + std::to_string(line++), parse(text)});
    return hands;
}

}  // namespace benchhands
