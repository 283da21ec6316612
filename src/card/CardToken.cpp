/*
 * Turns a card's value, suit and pack into a short text name and back; the parser also takes X5 as
 * a second spelling of the suit-5 joker, which cardToken writes as X.
 */
#include "card/CardToken.hpp"

namespace {
constexpr const char* kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
}

std::string cardToken(int valore, int seme, int dorso) {
    std::string t;
    if (valore == CardRecord::VAL_JOLLY) {
        t = seme == 6 ? "X6" : "X";
    } else if (valore >= 1 && valore <= 13 && seme >= 0 && seme <= 3) {
        t = kRanks[valore];
        t += static_cast<char>('a' + seme);
    } else {
        return "?";
    }
    if (dorso == 1) t += ".1";
    return t;
}

std::optional<CardId> parseCardToken(std::string_view token) {
    CardId id;
    id.dorso = 0;
    // The pack suffix comes off first so that the later tests see the bare name: "10d.1" sets
    // dorso 1, becomes "10d" and gives value 10, suit 3.
    if (token.size() > 2 && token.substr(token.size() - 2) == ".1") {
        id.dorso = 1;
        token.remove_suffix(2);
    }
    if (token == "X" || token == "X5") return CardId{CardRecord::VAL_JOLLY, 5, id.dorso};
    if (token == "X6") return CardId{CardRecord::VAL_JOLLY, 6, id.dorso};
    if (token.size() < 2) return std::nullopt;
    char suit = token.back();
    if (suit < 'a' || suit > 'd') return std::nullopt;
    std::string_view rank = token.substr(0, token.size() - 1);
    for (int v = 1; v <= 13; ++v) {
        if (rank == kRanks[v]) return CardId{v, suit - 'a', id.dorso};
    }
    return std::nullopt;
}
