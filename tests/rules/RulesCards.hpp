#pragma once

// Helpers of the rules tests: hands written as card tokens, answers written as text.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "card/CardToken.hpp"
#include "rules/Scala40.hpp"
#include "support/hands/Hands.hpp"

namespace rulestest {

inline CardList cards(hands::CardPool& pool, const std::string& text) {
    std::istringstream in(text);
    std::vector<CardId> ids;
    std::string token;
    while (in >> token) {
        auto id = parseCardToken(token);
        EXPECT_TRUE(id.has_value()) << token;
        if (id) ids.push_back(*id);
    }
    return pool.make(ids);
}

// "X:7,2,T" for every joker and ace of the list, in order, space separated
inline std::string records(const CardList& cs) {
    std::string s;
    for (const CardRecord* c : cs) {
        if (c->valore != 1 && c->valore != Scala40::VAL_JOLLY) continue;
        if (!s.empty()) s += ' ';
        s += cardToken(*c) + ":" + std::to_string(c->valoreOrd) + "," + std::to_string(c->mySemeOrder) + "," +
             (c->isJollyTris ? "T" : "F");
    }
    return s;
}

inline std::string describe(const CombList& melds) {
    std::string s;
    for (const Combination& m : melds) s += (s.empty() ? "" : " | ") + hands::tokens(m);
    return s;
}

// Lays a meld the way the table does: sorted, checked, jokers and aces frozen, shown descending.
inline void lay(CardList& meld) {
    Scala40::sortListByValore(meld);
    ASSERT_GT(Scala40::chkCombinaziona(meld), 0) << hands::tokens(meld);
    for (CardRecord* c : meld) c->setValoreOrdFreez();
    Scala40::sortListByAppoggio(meld);
}

}  // namespace rulestest
