#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "card/CardToken.hpp"

// The fixed hands of the rules bench: seeded deals and hard hands. Kept here, with a generator of
// their own, so that the bench signature moves only when the rules' answers move.
namespace benchhands {

struct BenchHand {
    std::string label;
    std::vector<CardId> cards;
};

// count deals from a shuffled 108-card deck: 13 cards, 13 and the top discard, or 14 after a draw
std::vector<BenchHand> seededHands(std::uint64_t seed, int count);
// hands of many cards of one suit from both packs, many copies of one value, jokers
std::vector<BenchHand> hardHands();

}  // namespace benchhands
