#pragma once

#include <vector>

#include "card/CardRecord.hpp"
#include "play/Position.hpp"
#include "rules/CardList.hpp"

// The rules a move is judged by, once, over the rules engine. Lists hold records the checks may
// write on (what jokers and aces stand for), as the engine does.
namespace play {

inline constexpr int kOpening = 40;
inline constexpr int kMaxColumn = 13;

// what lays a meld or a lay-off onto the table: at most 13 cards, a meld (one joker at most), and no
// joker standing for a card its own column holds. cs is sorted by value first; the check writes on it.
bool chkAppoggio(const CardList& sortedByValue);
// the table may hold this column as it lies (judged on copies)
bool columnHolds(const Column& col);
// Whether col with card c in place of its joker at jokerIndex is still a meld the table may hold;
// judged on copies. (A run may keep a frozen joker it no longer needs beside the card it stood for,
// and the other pack's copy would free it into two of one card.)
bool chkJollyExchange(const Column& col, size_t jokerIndex, const CardRecord& c);
// the index of the joker of col that c frees, or -1; may write on c what an ace stands for
int jokerFreedBy(Column& col, CardRecord& c);

// Pointers to a list's records, for the rules engine.
CardList pointersTo(std::vector<CardRecord>& cs);

}  // namespace play
