#pragma once

#include "rules/CardList.hpp"

// The meld searches in a form that gives the same answers as the step-by-step searches and stays
// fast on every hand.
//
// Why the answers are the same. For a list sorted by value, the combination generator yields every
// valid meld among the list's cards, each in sorted order, smaller sizes first and each size in
// lexicographic order of the cards' places in the list; whatever else it yields is no meld and scores
// 0. (The cards of a valid meld pairwise share a suit or a value, so every part of it passes the
// generator's drop rule in any order, and each part is first built from itself less its highest
// card, in sorted order.) Removing cards keeps the sorted order of the others, so a meld of the hand
// is the same meld, with the same points, in every rest that holds it; and a check of an unlaid
// joker never reads what an earlier check wrote. So every search here works on the list of valid
// melds of the sorted hand, as bit masks, with memo tables over the rests: the complete split tests
// whether a rest splits at all before it walks the candidates in the generator's order, and the
// greedy chain of a rest is computed once.
//
// It applies to the hands of play: distinct cards, real cards of suits 0..3, jokers never laid. A
// laid joker makes a check depend on what earlier trials wrote on it; such lists, lists of more than
// 64 cards and malformed cards go to the step-by-step search.
namespace fastsearch {

bool applies(const CardList& cs);
CombList findCombinaziona(const CardList& cs, bool isApertura);
CombList findCombinazionaAuto(const CardList& cs, CardList& koCardS, bool isApertura);

}  // namespace fastsearch
