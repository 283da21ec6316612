/*
 * Translates between card codes and value, suit and back, and shuffles by code. The decoders fold
 * a code to its place in one pack before the arithmetic, and codeOf runs that arithmetic the other
 * way.
 */
#include "play/CardCodes.hpp"

#include "play/Random.hpp"

namespace play {

namespace {
int inPack(int code) { return code > kCardsPerPack ? code - kCardsPerPack : code; }
}  // namespace

int valueOf(int code) {
    const int b = inPack(code);
    return b > 52 ? CardRecord::VAL_JOLLY : (b - 1) % 13 + 1;
}

int suitOf(int code) {
    const int b = inPack(code);
    if (b == 53) return 5;
    if (b == 54) return 6;
    return (b - 1) / 13;
}

int codeOf(int valore, int seme, int dorso) {
    if (dorso != 0 && dorso != 1) return -1;
    int inPackCode = -1;
    if (valore == CardRecord::VAL_JOLLY && (seme == 5 || seme == 6)) inPackCode = seme == 5 ? 53 : 54;
    else if (valore >= 1 && valore <= 13 && seme >= 0 && seme <= 3) inPackCode = valore + 13 * seme;
    // Value 5, suit 2, back 1 gives 5 + 26 + 54 = 85; decoding folds 85 to 31, and 30 % 13 + 1 and
    // 30 / 13 give back 5 and 2.
    return inPackCode == -1 ? -1 : inPackCode + kCardsPerPack * dorso;
}

std::vector<int> codesOf(const std::vector<CardRecord>& cards) {
    std::vector<int> out;
    out.reserve(cards.size());
    for (const CardRecord& c : cards) out.push_back(codeOf(c));
    return out;
}

std::vector<int> shuffledCodes(Random& random) {
    std::vector<int> source;
    source.reserve(kNumCards);
    for (int c = 1; c <= kNumCards; ++c) source.push_back(c);
    std::vector<int> out;
    out.reserve(kNumCards);
    // source holds n codes at each step, so index must stay below n.
    for (int n = kNumCards; n >= 1; --n) {
        const int index = random.range(0, n);
        out.push_back(source[size_t(index)]);
        source.erase(source.begin() + index);
    }
    return out;
}

}  // namespace play
