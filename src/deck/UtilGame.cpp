/*
 * Hands the card-code questions on to the play functions and turns an owner index into flight
 * coordinates through seatOfOwner.
 */
#include "deck/UtilGame.hpp"

#include "play/CardCodes.hpp"

int UtilGame::getRealValCard(int valC) { return play::valueOf(valC); }
int UtilGame::getSemeCard(int valC) { return play::suitOf(valC); }
int UtilGame::getCodeCard(int valore, int seme, int dorso) { return play::codeOf(valore, seme, dorso); }

float UtilGame::getXEnd4Pl(int idxOwner, int numeroPl, float xPlOvest, float xPlEast) {
    // With two players owner 1 becomes seat 2, so x is 0 here while getYEnd4Pl returns yPlNord.
    switch (seatOfOwner(idxOwner, numeroPl)) {
    case 1: return xPlOvest;
    case 3: return xPlEast;
    default: return 0.0f;
    }
}

float UtilGame::getYEnd4Pl(int idxOwner, int numeroPl, float yPlSud, float yPlNord) {
    switch (seatOfOwner(idxOwner, numeroPl)) {
    case 0: return yPlSud;
    case 2: return yPlNord;
    default: return 0.0f;
    }
}

std::vector<int> shuffledCodes(Random& random) { return play::shuffledCodes(random); }
