// The person's split (findCombinaziona) and the computer's search (findCombinazionaAuto).

#include <algorithm>

#include "RulesCards.hpp"
#include "rules/LiteralSearch.hpp"

namespace {

using namespace rulestest;

int totalPoints(const CombList& melds) {
    int total = 0;
    for (const Combination& m : melds) total += Scala40::chkCombinaziona(m);
    return total;
}

struct SearchCase {
    const char* hand;
    bool isApertura;  // true while the player has not opened
    const char* melds;  // in the order returned; "" for none
};

TEST(Split, PersonsPlay) {
    const std::vector<SearchCase> cases = {
        {"7a 7b 7c 8d 9d 10d", true, "7a 7b 7c | 8d 9d 10d"},
        {"3a 4a 5a 6a 7a 8a", true, ""},                     // 33 does not open
        {"3a 4a 5a 6a 7a 8a", false, "3a 4a 5a | 6a 7a 8a"},  // equal points: the smaller first meld
        {"Aa Ab Ac Ad", true, "Aa Ab Ac Ad"},
        {"Aa Ab Ac", true, ""},
        {"10a Ja Qa Ka Aa", true, "Aa 10a Ja Qa Ka"},
        {"10a Ja Qa Ka", true, "10a Ja Qa Ka"},  // exactly 40 opens
        {"9a 10a Ja Qa", true, ""},              // 39 does not
        {"7a 7b 7c 2d 9b", false, ""},
        {"7a 7b 7c 2d 9b Kc", false, ""},
        {"7a 7b 7c 8d 9d 10d 2a 5b Kc", false, ""},
        // the joker is worth more as a nine in the set than as an eight in the run
        {"5a 6a 7a X 9b 9c 9d", false, "5a 6a 7a | 9b 9c 9d X"},
        // splits only with melds of four after the first: found without the three-card limit
        {"7a 7b 7c 7d Ka Kb Kc Kd 2a 3a 4a 5a", false, "2a 3a 4a 5a | 7a 7b 7c 7d | Ka Kb Kc Kd"},
        {"7a 7b 7c 7d Ka Kb Kc Kd 2a 3a 4a 5a", true, "2a 3a 4a 5a | 7a 7b 7c 7d | Ka Kb Kc Kd"},
        // with the limit the best split is 27 (no opening); without it A A X, the four twos and
        // 2-3-4-X make 33 + 8 + 14 = 55, an opening the person must not be refused
        {"X.1 Ab.1 3b 4b.1 Ad 2b 2b.1 X6 2d 2a 2c", true, "Ab.1 Ad X.1 | 2a 2b 2c 2d | 2b.1 3b 4b.1 X6"},
        // seven pairs of one suit: first meld of three never completes; of four it does, and the
        // rest goes in lexicographic order of the sorted cards
        {"2a 2a.1 3a 3a.1 4a 4a.1 5a 5a.1 6a 6a.1 7a 7a.1 8a 8a.1", false,
         "2a 3a 4a 5a | 2a.1 3a.1 4a.1 | 6a 7a 8a | 5a.1 6a.1 7a.1 8a.1"},
    };
    for (const SearchCase& k : cases) {
        hands::CardPool pool;
        CombList melds = Scala40::findCombinaziona(cards(pool, k.hand), k.isApertura);
        EXPECT_EQ(describe(melds), k.melds) << k.hand << (k.isApertura ? " (not opened)" : " (opened)");
    }
}

TEST(Auto, ComputersSearch) {
    const std::vector<SearchCase> cases = {
        {"7a 7b 7c 8a 9a 10a Qd Kd 2b 5c 3d 4b 6d", true, "7a 7b 7c | 8a 9a 10a"},
        {"7a 7b 7c 8a 9a 10a Qd Kd 2b 5c 3d 4b 6d X", true, "Qd Kd X | 7a 7b 7c | 8a 9a 10a"},
        {"Aa Ab Ac Ad Ka Qa 2b", true, "Aa Qa Ka | Ab Ac Ad"},  // 63, not the four aces (44)
        {"3a 4a 5a 9b 9c 9d Kb 2c 6d", true, ""},               // 39
        {"3a 4a 5a 9b 9c 9d Kb 2c 6d", false, "3a 4a 5a | 9b 9c 9d"},
        {"7a 7b 7c 8d 9d 10d", false, ""},  // would leave nothing to throw
        {"7a 7b 7c 8a", false, "7a 7b 7c"},
    };
    for (const SearchCase& k : cases) {
        hands::CardPool pool;
        CardList ko;
        CombList melds = Scala40::findCombinazionaAuto(cards(pool, k.hand), ko, k.isApertura);
        EXPECT_EQ(describe(melds), k.melds) << k.hand << (k.isApertura ? " (not opened)" : " (opened)");
    }
}

// What the game relies on, over many dealt hands: melds are valid, disjoint and taken from the hand;
// a split uses every card, a chain leaves one to throw, and an opening reaches 40.
TEST(Search, DealtHandsKeepTheRules) {
    hands::HandGenerator gen(20240601);
    for (int i = 0; i < 400; ++i) {
        const hands::Hand h = gen.next();
        for (bool isApertura : {false, true}) {
            for (bool automatic : {false, true}) {
                hands::CardPool pool;
                CardList hand = pool.make(h.cards);
                CardList ko;
                CombList melds = automatic ? Scala40::findCombinazionaAuto(hand, ko, isApertura)
                                           : Scala40::findCombinaziona(hand, isApertura);
                if (melds.empty()) continue;
                std::vector<int> uses(hand.size(), 0);
                for (const Combination& m : melds) {
                    CardList sorted = m;
                    Scala40::sortListByValore(sorted);
                    EXPECT_EQ(sorted, m) << "melds come sorted: " << h.label;
                    EXPECT_GT(Scala40::chkCombinaziona(m), 0) << h.label;
                    for (const CardRecord* c : m) {
                        auto at = std::find(hand.begin(), hand.end(), c);
                        ASSERT_NE(at, hand.end()) << h.label;
                        ++uses[at - hand.begin()];
                    }
                }
                const int used = static_cast<int>(std::count(uses.begin(), uses.end(), 1));
                EXPECT_EQ(std::count_if(uses.begin(), uses.end(), [](int u) { return u > 1; }), 0) << h.label;
                if (automatic) {
                    EXPECT_LT(used, static_cast<int>(hand.size())) << h.label;
                } else {
                    EXPECT_EQ(used, static_cast<int>(hand.size())) << h.label;
                }
                if (isApertura) {
                    EXPECT_GE(totalPoints(melds), Scala40::VAL_APERTURA) << h.label;
                }
            }
        }
    }
}

// Lists the fast search does not take (one card twice, a laid joker) go to the step-by-step search;
// on the hands both take they must agree.
TEST(Search, StepByStepSearchAgreesWithTheFastOne) {
    hands::HandGenerator gen(77);
    for (int i = 0; i < 150; ++i) {
        std::vector<CardId> ids = gen.next().cards;
        ids.resize(9 + i % 3);
        for (bool isApertura : {false, true}) {
            hands::CardPool pool;
            CardList hand = pool.make(ids);
            CardList koFast;
            CardList koLiteral;
            EXPECT_EQ(describe(Scala40::findCombinaziona(hand, isApertura)),
                      describe(literal::findCombinaziona(hand, isApertura)))
                << hands::tokens(ids);
            EXPECT_EQ(describe(Scala40::findCombinazionaAuto(hand, koFast, isApertura)),
                      describe(literal::findCombinazionaAuto(hand, koLiteral, isApertura)))
                << hands::tokens(ids);
            EXPECT_EQ(hands::tokens(koFast), hands::tokens(koLiteral)) << hands::tokens(ids);
        }
    }
}

}  // namespace
