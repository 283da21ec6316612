#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "card/CardRecord.hpp"

// Short text names of cards for dumps, tools and tests: rank A 2..10 J Q K and suit letter a b c d for
// suits 0..3; X is the joker of suit 5 and X6 the joker of suit 6; ".1" marks the second pack.
// Examples: 7a, Qd.1, X, X6.1.
struct CardId {
    int valore = -1;
    int seme = -1;
    int dorso = -1;
    bool operator==(const CardId&) const = default;
};

std::string cardToken(int valore, int seme, int dorso);
inline std::string cardToken(const CardRecord& c) { return cardToken(c.valore, c.seme, c.dorso); }
std::optional<CardId> parseCardToken(std::string_view token);
