#pragma once

#include <string>

#include "play/Position.hpp"

namespace play {

// A position as one JSON object with the names of the game's state dump (numeroPl, dealNumber,
// idxInitPl, idxCurrPl, stock, discard, table, seats with pescaOK, aperturaOk and hand), without what
// only a window has (places, turns, pictures). Cards are tokens; a table's joker or ace also tells
// what it stands for, live and as laid.
std::string positionJson(const Position& p);

}  // namespace play
