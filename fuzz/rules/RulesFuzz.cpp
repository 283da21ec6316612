// libFuzzer target: random card lists through every function of the fast rules engine and of the
// reference, which must agree and must not crash.
//
// Input: byte 0 holds the flags (bit 0: opened) and, in its upper bits, the hand size 0..14; then one
// byte per card (code = byte % 108 + 1; a card already taken is skipped); the bytes left choose the
// order of the cards not in the hand, which gives the discard choice its good cards and the table
// melds their offered cards.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/diff/RulesDiff.hpp"
#include "support/hands/Hands.hpp"

namespace {

bool taken(const std::vector<CardId>& ids, const CardId& id) {
    for (const CardId& x : ids) {
        if (x == id) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    hands::Hand h;
    h.opened = (data[0] & 1) != 0;
    const std::size_t want = (data[0] >> 1) % 15;
    std::size_t i = 1;
    for (; i < size && h.cards.size() < want; ++i) {
        CardId id = hands::cardOfCode(data[i] % 108 + 1);
        if (!taken(h.cards, id)) h.cards.push_back(id);
    }
    std::string label = "fuzz";
    for (std::size_t k = 0; k < size; ++k) label += ' ' + std::to_string(data[k]);
    h.label = label;
    for (; i < size; ++i) {
        CardId id = hands::cardOfCode(data[i] % 108 + 1);
        if (!taken(h.cards, id) && !taken(h.others, id)) h.others.push_back(id);
    }
    for (const CardId& id : hands::fullDeck()) {
        if (!taken(h.cards, id) && !taken(h.others, id)) h.others.push_back(id);
    }

    // Lighter than the test's comparison, so that the fuzzer runs many inputs a second; a search the
    // reference cannot finish within the budget is skipped.
    diff::Options options;
    options.refStepLimit = 200'000;
    options.largerSubsets = 8;
    options.jokerMelds = 2;
    options.allSmallSubsets = false;
    options.offersPerMeld = 24;
    diff::Tally tally;
    diff::RulesDiff(options).run(h, tally);
    if (tally.mismatches != 0) {
        for (const std::string& r : tally.reports) std::fprintf(stderr, "MISMATCH %s\n", r.c_str());
        std::abort();
    }
    return 0;
}
