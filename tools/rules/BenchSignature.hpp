#pragma once

#include <cstdint>
#include <string>

// The rules bench: every search and the discard choice over the fixed bench hands, hashed. A change
// to the rules' answers changes the hash; a refactor that keeps the answers does not.
struct BenchSignature {
    std::uint64_t hash = 0;
    int hands = 0;
    int calls = 0;
    double milliseconds = 0;  // searches and discard choices only, not the hashing
};

BenchSignature runBenchSignature();
std::string formatSignature(const BenchSignature& s);
