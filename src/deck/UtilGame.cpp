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

float UtilGame::getXEnd4Pl(int idxOwner, int numeroPl, float xPlOvest, float xPlEast) {
    if (idxOwner == 1) return numeroPl == 2 ? 0.0f : xPlOvest;
    if (idxOwner == 3) return xPlEast;
    return 0.0f;
}

float UtilGame::getYEnd4Pl(int idxOwner, int numeroPl, float yPlSud, float yPlNord) {
    if (idxOwner == 0) return yPlSud;
    if (idxOwner == 1) return numeroPl == 2 ? yPlNord : 0.0f;
    if (idxOwner == 2) return yPlNord;
    return 0.0f;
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
