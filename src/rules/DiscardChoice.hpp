#pragma once

#include <vector>

#include "rules/CardList.hpp"

// The computer's discard choice (`findDiscardCard`) as a pure function: scores every card of the hand
// cs (in hand order) by how useful it looks and returns the index of the least useful one, the first
// on equal scores; -1 for an empty hand. ctGood holds the cards that could be laid off once opened.
// When scores is given it receives the score of every card, in hand order. The caller selects the card.
int findDiscardIndex(const CardList& cs, const CardList& ctGood, std::vector<int>* scores = nullptr);
