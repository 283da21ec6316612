// chkCombinaziona and the two comparers: points, and what the check writes on jokers and aces.

#include "RulesCards.hpp"

namespace {

using namespace rulestest;

struct MeldCase {
    const char* sorted;
    int points;
    const char* records;  // jokers and aces after the check, as "CARD:valoreOrd,mySemeOrder,T|F"
};

// Lists are given in sortByValore order, as every caller sorts before the check.
TEST(MeldCheck, PointsAndRecords) {
    const std::vector<MeldCase> cases = {
        // sets
        {"7a 7b 7c", 21, ""},
        {"7a 7b 7c 7d", 28, ""},
        {"Aa Ab Ac", 33, "Aa:-1,-1,F Ab:-1,-1,F Ac:-1,-1,F"},
        {"7a 7b X", 21, "X:7,2,T"},
        {"7a 7b 7d X", 28, "X:7,2,T"},
        {"7a 7b 7c X", 28, "X:7,3,T"},
        {"Aa Ab X", 33, "Aa:-1,-1,F Ab:-1,-1,F X:1,2,T"},
        {"7a 7a.1 7b", 0, ""},               // the other pack's copy repeats a suit
        {"7a 7b 7b.1", 0, ""},
        {"7a 7b 7c 7d X", 0, "X:7,5,T"},     // five cards; the scan has written on the joker
        {"5a X X6", 0, "X:5,5,T X6:5,5,T"},  // the first three cards make it a set
        {"X X6 X.1", 0, "X:-1,-1,F X6:-1,-1,F X.1:-1,-1,F"},
        {"7a 7b", 0, ""},
        // runs
        {"3a 4a 5a", 12, ""},
        {"10a Ja Qa", 30, ""},
        {"5a 6b 7a", 0, ""},
        {"3a 5a X", 12, "X:4,0,F"},
        {"5a 6a X", 18, "X:7,0,F"},  // above, not below
        {"8a 10a X", 27, "X:9,0,F"},
        {"8a 10a Qa X", 0, "X:9,0,F"},  // a second gap
        {"Jb Qb X", 30, "X:13,1,F"},
        {"Qa Ka X", 30, "X:14,0,F"},
        {"5a 6a X X6", 0, "X:7,0,F X6:-1,-1,F"},
        // the ace, low or high
        {"Aa 2a 3a", 6, "Aa:1,0,F"},
        {"Aa Qa Ka", 30, "Aa:14,0,F"},
        {"Ab Jb Qb Kb", 40, "Ab:14,1,F"},
        {"Aa 2a Ka", 0, "Aa:-1,-1,F"},  // no wrap-around
        {"Aa Jb Qb", 0, "Aa:-1,-1,F"},
        {"Aa 2a X", 6, "Aa:1,0,F X:3,0,F"},
        {"Aa 3a X", 6, "Aa:1,0,F X:2,0,F"},
        {"Aa Ka X", 30, "Aa:14,0,F X:12,0,F"},
        {"Aa Qa X", 30, "Aa:14,0,F X:13,0,F"},
        {"Aa Qa Ka X", 40, "Aa:14,0,F X:11,0,F"},  // after the king the joker goes below the queen
        {"Aa 3a 4a X", 0, "Aa:-1,-1,F X:5,0,F"},
        {"Aa 2a 3a 4a 5a 6a 7a 8a 9a 10a Ja Qa Ka", 85, "Aa:1,0,F"},
        {"Aa 2a 3a 4a 5a 6a 7a 8a 9a 10a Ja Qa Ka X", 86, "Aa:1,0,F X:1,0,F"},
    };
    for (const MeldCase& k : cases) {
        hands::CardPool pool;
        CardList cs = cards(pool, k.sorted);
        EXPECT_EQ(Scala40::chkCombinaziona(cs), k.points) << k.sorted;
        EXPECT_EQ(records(cs), k.records) << k.sorted;
    }
}

// A meld on the table checked again with new cards: its laid joker keeps its frozen place.
TEST(MeldCheck, LaidJokerWithNewCards) {
    struct Case {
        const char* laid;
        int refreezeAt;  // 0: frozen as laid; else the joker is frozen at this value instead
        const char* added;
        int points;
        const char* jolly;  // the joker's records after the check
    };
    const std::vector<Case> cases = {
        {"5a 6a X", 0, "8a", 26, "X:7,0,F"},
        {"5a 6a X", 0, "4a", 15, "X:7,0,F"},
        {"5a 6a X", 0, "7a", 18, "X:7,0,F"},  // the run does not need it: no points for it
        {"5a 6a X", 4, "8a", 0, "X:4,0,F"},
        {"7a 7b X", 0, "7c", 28, "X:7,3,T"},  // a set's joker takes the suit still missing
    };
    for (const Case& k : cases) {
        hands::CardPool pool;
        CardList meld = cards(pool, k.laid);
        lay(meld);
        CardRecord* jolly = nullptr;
        for (CardRecord* c : meld) {
            if (c->valore == Scala40::VAL_JOLLY) jolly = c;
        }
        ASSERT_NE(jolly, nullptr);
        if (k.refreezeAt != 0) {
            jolly->setValoreOrd(k.refreezeAt, 0);
            jolly->setValoreOrdFreez();
        }
        const int frozen = jolly->valoreOrdFreez;
        CardList checked = cards(pool, k.added);
        checked.insert(checked.end(), meld.begin(), meld.end());
        Scala40::sortListByValore(checked);
        EXPECT_EQ(Scala40::chkCombinaziona(checked), k.points) << k.laid << " + " << k.added;
        EXPECT_EQ(records(CardList{jolly}), k.jolly) << k.laid << " + " << k.added;
        EXPECT_EQ(jolly->valoreOrdFreez, frozen) << "the check never touches the frozen record";
    }
}

TEST(MeldCheck, SortByValorePutsTheFirstPackFirst) {
    hands::CardPool pool;
    CardList cs = cards(pool, "X6 7a.1 Kd 7a Aa.1 X 2c Aa");
    Scala40::sortListByValore(cs);
    EXPECT_EQ(hands::tokens(cs), "Aa Aa.1 2c 7a 7a.1 Kd X X6");
    EXPECT_EQ(Scala40::sortByValore(cs[3], cs[4]), 0) << "copies compare equal";
    EXPECT_LT(Scala40::sortByValore(cs[0], cs[2]), 0);
}

// The order a laid meld is shown in: highest first, a frozen joker at the place it stands for.
TEST(MeldCheck, SortByAppoggio) {
    struct Case {
        const char* meld;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"5a 6a X", "X 6a 5a"},
        {"Qa Ka X", "X Ka Qa"},
        {"Aa 2a X", "X 2a Aa"},
        {"Aa Qa Ka", "Aa Ka Qa"},
        {"7a 7b X", "7b 7a X"},  // the set's joker compares equal to 7a and 7b: it stays where it was
        {"7a 7b 7c X", "7c 7b 7a X"},
    };
    for (const Case& k : cases) {
        hands::CardPool pool;
        CardList meld = cards(pool, k.meld);
        lay(meld);
        EXPECT_EQ(hands::tokens(meld), k.shown) << k.meld;
    }
}

TEST(MeldCheck, ChkGiocataRuleCodes) {
    struct Case {
        const char* sorted;
        bool okAper;
        bool isAttacco;
        int code;
    };
    const std::vector<Case> cases = {
        {"10a Ja Qa", false, true, 1},   {"10a Ja Qa", false, false, 2},  {"10a Ja Qa", true, false, 0},
        {"10a Ja Qa", true, true, 0},    {"Ka Kb Kc Kd", false, false, 0}, {"9a 10a Ja Qa", false, false, 2},
        {"5a 6b 7a", true, false, 2},    {"5a 6b 7a", false, true, 2},
    };
    for (const Case& k : cases) {
        hands::CardPool pool;
        EXPECT_EQ(Scala40::chkGiocata(cards(pool, k.sorted), k.okAper, k.isAttacco), k.code)
            << k.sorted << " okAper " << k.okAper << " isAttacco " << k.isAttacco;
    }
}

}  // namespace
