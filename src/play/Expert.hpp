#pragma once

#include <vector>

#include "play/Computer.hpp"
#include "play/Moves.hpp"

// The expert's decisions, from what its seat sees alone (SeatView: its hand, the table, the pile, what
// every seat threw and took, the card counts). It judges its hand by the melds and near melds it holds
// and the cards still live, searches its opening and its plays exactly (with a cap on the work, so a
// decision's time is bounded and the same on every machine), keeps its jokers, and throws the card
// least worth keeping that does not feed the next seat.
namespace play::expert {

// Take the top discard rather than draw: once opened, or under "scarto da calare" to open with it.
bool takesDiscard(const SeatView& v);
// The rest of the turn after the draw, in order: jokers taken back, melds, lay-offs, the throw. Each
// move is accepted by the rules on what the seat sees.
std::vector<Move> planTurn(const SeatView& v);

// The limits of the search (nodes of the opening search, trials of a play the rules may refuse).
inline constexpr int kMaxMeldNodes = 4000;
inline constexpr int kMaxLayTrials = 8;

}  // namespace play::expert
