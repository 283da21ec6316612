#pragma once

#include <cstddef>
#include <vector>

#include "rules/CardList.hpp"

// The rules engine: static checks and searches over lists of cards, with no state of their own.
// The meld check writes on jokers and aces what they stand for (valoreOrd, mySemeOrder, isJollyTris);
// after a search those records hold whatever its last trial wrote, so every caller that lays a meld
// checks it once more first.
//
// Two copies of one card (same value and suit, other pack) compare equal under `sortByValore`; every
// sort of a list by value puts the first pack's copy first (back ascending), so a sorted list, and
// with it every search result, is fully defined. `sortListByAppoggio` is a stable insertion sort.
class Scala40 {
public:
    static constexpr int VAL_JOLLY = CardRecord::VAL_JOLLY;
    static constexpr int VAL_APERTURA = 40;
    // The longest list the searches take: a hand holds at most 14 cards, and the search time grows
    // steeply with the length, so a longer list (only a fault or a tool could make one) finds nothing.
    static constexpr std::size_t MAX_SEARCH_CARDS = 40;

    // comparers: negative when c comes first
    static int sortByValore(const CardRecord* c, const CardRecord* c1);
    static int sortByAppoggio(const CardRecord* c, const CardRecord* c1);
    // sorts that are defined for any comparer (sortByAppoggio is not a strict weak order)
    static void sortListByValore(CardList& cs);
    static void sortListByAppoggio(CardList& cs);

    // meld validation: points of one meld, 0 for none; allocates nothing
    static int chkCombinaziona(const CardList& cs);

    // play validation and opening; no melds for a list over MAX_SEARCH_CARDS
    static int chkGiocata(const CardList& cs, bool okAper, bool isAttacco);
    static CombList findCombinaziona(const CardList& cs, bool isApertura);

    // joker retrieval: index in cApp of the joker that cs frees, or -1
    static int chkGetJolly(const CardList& cApp, CardRecord* cs);

    // automatic meld search; koCardS receives the cards left out (none found and koCardS empty for a
    // list over MAX_SEARCH_CARDS)
    static CombList findCombinazionaAuto(const CardList& cs, CardList& koCardS, bool isApertura);
};
