#pragma once

#include <vector>

#include "card/CardRecord.hpp"

class Random;

// Card codes and deal geometry. A card code 1..108 names one physical card: codes 1..54 are the
// first pack, 55..108 the second, and within a pack 1..52 run ace to king through the suits 0..3,
// 53 and 54 are the two jokers (suits 5 and 6).
struct UtilGame {
    static constexpr int NUM_CARDS = 108;
    static constexpr int CARDS_PER_PACK = 54;
    static constexpr int VAL_JOLLY = CardRecord::VAL_JOLLY;

    // value 1..13, 14 for a joker
    static int getRealValCard(int valC);
    // suit 0..3, 5 or 6 for the jokers
    static int getSemeCard(int valC);
    // back 0 for the first pack, 1 for the second
    static int getDorsoCard(int valC) { return valC > CARDS_PER_PACK ? 1 : 0; }
    // the code of a card, -1 for no card of the two packs
    static int getCodeCard(int valore, int seme, int dorso);

    // The seat an owner index stands for: the deal and the draw address hands by owner index, which
    // is the seat with four players, while with two players owner 1 (and 2) stand for seat 2 and with
    // three owner 2 (and 3) for seat 3 (north stays empty). A seat in play stands for itself.
    static int seatOfOwner(int idxOwner, int numeroPl) {
        if (numeroPl == 2) return idxOwner == 1 ? 2 : idxOwner;
        if (numeroPl == 3) return idxOwner == 2 ? 3 : idxOwner;
        return idxOwner;
    }

    // Where a card for an owner index flies: south and north cards to the middle of their row,
    // west and east cards to the middle of their column. With two players owner 1 stands for seat 2.
    static float getXEnd4Pl(int idxOwner, int numeroPl, float xPlOvest, float xPlEast);
    static float getYEnd4Pl(int idxOwner, int numeroPl, float yPlSud, float yPlNord);
};

// The 108 codes in a new random order, top of the stock first: each step draws one of the codes
// left, so every order is equally likely.
std::vector<int> shuffledCodes(Random& random);
