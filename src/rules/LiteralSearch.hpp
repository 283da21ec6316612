#pragma once

#include "rules/CardList.hpp"

// The meld searches followed step by step, trial by trial, with the meld check writing on the cards
// as it goes. Slow on some hands (minutes on many copies of one suit), so the engine uses it only
// where the fast search does not apply: a list holding one card twice, or a laid joker among the
// cards searched, whose results hang on the records that earlier trials left on it.
namespace literal {

CombList findCombinaziona(const CardList& cs, bool isApertura);
CombList findCombinazionaAuto(const CardList& cs, CardList& koCardS, bool isApertura);

}  // namespace literal
