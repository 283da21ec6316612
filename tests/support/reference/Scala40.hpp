#pragma once

#include <cstdint>

#include "rules/CardList.hpp"

namespace ref {

// The rules engine written the plain way, one step after another, as the oracle for the fast one in
// src/rules: the generator builds every level, the splits recurse over every candidate, and each check
// runs chkCombinaziona on real card lists. One liberty for speed: the generator keeps each level in
// one flat array and finds duplicates through a set of card sets rather than by chkEsisteGood's scan;
// setPlainDuplicateScan switches the scan back on, and a test shows both give the same answers.
//
// Conventions shared with the fast engine:
// - two copies of one card (same value and suit) compare equal under sortByValore; every list sort
//   puts the first pack's copy first, so a sorted list has one order only;
// - sortListByAppoggio is a stable insertion sort, because sortByAppoggio is no strict weak order;
// - findCombinaziona keeps the answer of the three-card-limited search whenever that search finds a
//   split at all, and only when it finds none tries again without the limit before refusing.
//
// A search can be given a step budget (one step per combination built and per meld check). When it
// runs out the search stops, returns an empty result and gaveUp() answers true, so that tests can
// skip the few hands the literal search cannot finish in time. The budget is per thread.
class Scala40 {
public:
    static constexpr int VAL_JOLLY = 14;
    static constexpr int VAL_APERTURA = 40;

    // comparers: negative when c comes first
    static int sortByValore(const CardRecord* c, const CardRecord* c1);
    static int sortByAppoggio(const CardRecord* c, const CardRecord* c1);
    static void sortListByValore(CardList& cs);
    static void sortListByAppoggio(CardList& cs);

    // meld validation
    static int chkCombinaziona(const CardList& cs);

    // play validation and opening
    static int chkGiocata(const CardList& cs, bool okAper, bool isAttacco);
    static CombList findCombinaziona(const CardList& cs, bool isApertura);

    // joker retrieval
    static int chkGetJolly(const CardList& cApp, CardRecord* cs);

    // automatic meld search
    static CombList findCombinazionaAuto(const CardList& cs, CardList& koCardS, bool isApertura);

    // the steps the searches are made of
    static int getCombinazioni(const CardList& setCPl, CombList& combCurr, CardList& retKoC, int numInit,
                               int tipoGio);
    static int chkGiocata(const Combination& comStart, const CardList& setCard, CombList& retComb,
                          CardList& retCardKo);
    static int chkGiocataAuto(const Combination& comStart, const CardList& setCard, CombList& retComb,
                              CardList& retCardKo);
    static CombList getComPoss(const CardList& setC, int numInit);
    static bool chkEsisteGood(CombList& comSave, Combination& newComb);

    // step budget of one search call (0: none) and whether the last search gave up
    static void setStepLimit(std::uint64_t steps);
    static bool gaveUp();
    static std::uint64_t lastSteps();

    // the generator calls chkEsisteGood's plain scan (slow) instead of its set of card sets
    static void setPlainDuplicateScan(bool on);
};

// The computer's discard choice: index of the card to throw (-1 for an empty hand); scores, when
// given, receives every card's score in hand order.
int findDiscardIndex(const CardList& cs, const CardList& ctGood, std::vector<int>* scores = nullptr);

}  // namespace ref
