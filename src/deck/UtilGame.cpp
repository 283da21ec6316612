#include "deck/UtilGame.hpp"

#include "platform/Random.hpp"

namespace {
int inPack(int valC) { return valC > UtilGame::CARDS_PER_PACK ? valC - UtilGame::CARDS_PER_PACK : valC; }
}  // namespace

int UtilGame::getRealValCard(int valC) {
    const int b = inPack(valC);
    return b > 52 ? VAL_JOLLY : (b - 1) % 13 + 1;
}

int UtilGame::getSemeCard(int valC) {
    const int b = inPack(valC);
    if (b == 53) return 5;
    if (b == 54) return 6;
    return (b - 1) / 13;
}

int UtilGame::getCodeCard(int valore, int seme, int dorso) {
    if (dorso != 0 && dorso != 1) return -1;
    int inPackCode = -1;
    if (valore == VAL_JOLLY && (seme == 5 || seme == 6)) inPackCode = seme == 5 ? 53 : 54;
    else if (valore >= 1 && valore <= 13 && seme >= 0 && seme <= 3) inPackCode = valore + 13 * seme;
    return inPackCode == -1 ? -1 : inPackCode + CARDS_PER_PACK * dorso;
}

float UtilGame::getXEnd4Pl(int idxOwner, int numeroPl, float xPlOvest, float xPlEast) {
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

std::vector<int> shuffledCodes(Random& random) {
    std::vector<int> source;
    source.reserve(UtilGame::NUM_CARDS);
    for (int c = 1; c <= UtilGame::NUM_CARDS; ++c) source.push_back(c);
    std::vector<int> out;
    out.reserve(UtilGame::NUM_CARDS);
    for (int n = UtilGame::NUM_CARDS; n >= 1; --n) {
        const int index = random.range(0, n);
        out.push_back(source[index]);
        source.erase(source.begin() + index);
    }
    return out;
}
