#pragma once

#include <optional>
#include <vector>

#include "play/Moves.hpp"

// The turn that puts the whole hand down but one card and throws it. Laying each card where it fits
// at once misses many such turns: a card laid off may make room for the next (the 8 before the 9), a
// card may free a table joker that then goes into a meld, and which meld takes a card decides what is
// left. So the turn is searched over every order of melds, lay-offs and jokers freed, with a bound on
// the work.
namespace play::closing {

// Whether the card fits a table meld as a lay-off or frees one of its jokers.
bool fitsTable(const std::vector<Column>& table, const CardRecord& c);

// Per card of the seat's hand: whether it fits the table, perhaps once other cards of the hand that
// fit have been laid off before it. fits: the cards that fit the table as it is, widened in place.
void widenByChains(const Position& p, int seat, std::vector<bool>& fits);

// A quick look before the search: whether every card of the hand but one goes into a meld of the
// hand, fits the table (perhaps after others, see widenByChains) or follows the hand's joker laid off.
bool mightClose(const Position& p, int seat);

// The moves of a closing turn of the seat in turn, drawn and opened, the throw last; none when the
// search finds none within maxNodes positions.
std::optional<std::vector<Move>> closingTurn(const Position& p, int seat, int maxNodes);

}  // namespace play::closing
