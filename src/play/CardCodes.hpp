#pragma once

#include <vector>

#include "card/CardRecord.hpp"

class Random;

// Card codes: 1..108 name the physical cards. Codes 1..54 are the first pack, 55..108 the second;
// within a pack 1..52 run ace to king through the suits 0..3, and 53, 54 are the two jokers (suits
// 5 and 6).
namespace play {

inline constexpr int kNumCards = 108;
inline constexpr int kCardsPerPack = 54;

// value 1..13, 14 for a joker
int valueOf(int code);
// suit 0..3, 5 or 6 for the jokers
int suitOf(int code);
// 0 first pack, 1 second
inline int backOf(int code) { return code > kCardsPerPack ? 1 : 0; }
// the code of a card, -1 for none of the two packs
int codeOf(int valore, int seme, int dorso);
inline int codeOf(const CardRecord& c) { return codeOf(c.valore, c.seme, c.dorso); }
inline CardRecord recordOf(int code) { return CardRecord(valueOf(code), suitOf(code), backOf(code)); }
// the codes of the cards, in their order
std::vector<int> codesOf(const std::vector<CardRecord>& cards);

// The 108 codes in a new random order, top of the stock first: each step draws one of the codes
// left, so every order is equally likely.
std::vector<int> shuffledCodes(Random& random);

}  // namespace play
