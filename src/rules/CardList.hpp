#pragma once

#include <vector>

#include "card/CardRecord.hpp"

// Lists of cards hold non-owning references: the scene owns the card objects.
using CardList = std::vector<CardRecord*>;
// One meld (a combination) is a list of cards; a play is a list of melds.
using Combination = CardList;
using CombList = std::vector<Combination>;
