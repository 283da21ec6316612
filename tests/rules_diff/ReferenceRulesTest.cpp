// The reference engine against hands whose answers are worked out by hand from the rules of the game,
// so that the oracle of the differential test is itself checked against something independent.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/hands/Hands.hpp"
#include "support/reference/Scala40.hpp"

namespace {

using ref::Scala40;

// Tokens are split on white space. An unknown one is reported and skipped rather than ending the
// test, since a function that returns a value cannot use the ASSERT macros; the hand then comes
// back one card short. The list holds pointers obtained from the pool, so callers keep the pool in
// scope as long as they use the cards.
CardList cards(hands::CardPool& pool, const std::string& text) {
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

// Gives back the record itself, so a test can read what a check wrote on it or change it. The
// first match wins. A missing token is a non-fatal failure with a null result, so a caller that
// dereferences the result must test it first.
CardRecord* find(const CardList& cs, const std::string& token) {
    for (CardRecord* c : cs) {
        if (cardToken(*c) == token) return c;
    }
    ADD_FAILURE() << token << " not in " << hands::tokens(cs);
    return nullptr;
}

// Lays a meld the way the table does: sorted, checked, jokers and aces frozen, shown descending.
void lay(CardList& meld) {
    Scala40::sortListByValore(meld);
    // The check comes before the freeze because it writes on each joker and ace the place it
    // takes, and the freeze stores that place. A failed ASSERT leaves only this helper, not the
    // test that called it.
    ASSERT_GT(Scala40::chkCombinaziona(meld), 0) << hands::tokens(meld);
    for (CardRecord* c : meld) c->setValoreOrdFreez();
    Scala40::sortListByAppoggio(meld);
}

// Scores each meld again with the check instead of relying on a total from the search. No melds
// give 0, which is what the refused cases expect.
int totalPoints(const CombList& melds) {
    int total = 0;
    for (const Combination& m : melds) total += Scala40::chkCombinaziona(m);
    return total;
}

// Both the order of the melds and the order of cards inside them show in the text, so comparing it
// pins both. No melds give "", the same text the case tables use for a refusal.
std::string describe(const CombList& melds) {
    std::string s;
    for (const Combination& m : melds) s += (s.empty() ? "" : " | ") + hands::tokens(m);
    return s;
}

// What the check must have written on one card. Suits count from 0 for a, so in 7a 7b X the joker
// is expected as 7 with suit 2: c and d are both free and the lower one is taken.
struct Rec {
    const char* token;
    int valoreOrd;
    int mySemeOrder;
    bool isJollyTris;
};

// The cards go to the check exactly as written, with no sort in between, so a new row must already
// be in sorted order with jokers last. Zero points means the cards are no meld, and an empty
// records list means only the points are compared.
struct MeldCase {
    const char* sorted;
    int points;
    std::vector<Rec> records;
};

TEST(ReferenceMeld, PointsAndWhatJokersAndAcesStandFor) {
    // An ace is worth 11 in a set (Aa Ab Ac is 33), 1 below a two (Aa 2a 3a is 6) and 10 above a
    // king (Aa Qa Ka is 30, with the ace at place 14). A joker counts as the card it replaces: in
    // Aa 3a X it is the two, so 1 + 2 + 3 = 6.
    const std::vector<MeldCase> cases = {
        {"7a 7b 7c", 21, {}},
        {"7a 7b 7c 7d", 28, {}},
        {"Aa Ab Ac", 33, {}},
        {"7a 7b X", 21, {{"X", 7, 2, true}}},
        {"7a 7a.1 7b", 0, {}},
        {"7a 7b 7c 7d X", 0, {}},
        {"7a 7b 7d X", 28, {{"X", 7, 2, true}}},
        {"3a 4a 5a", 12, {}},
        {"10a Ja Qa", 30, {}},
        {"5a 6b 7a", 0, {}},
        {"3a 5a X", 12, {{"X", 4, 0, false}}},
        {"5a 6a X", 18, {{"X", 7, 0, false}}},
        {"Aa 2a 3a", 6, {{"Aa", 1, 0, false}}},
        {"Aa Qa Ka", 30, {{"Aa", 14, 0, false}}},
        {"Aa 2a Ka", 0, {}},
        {"Aa 3a X", 6, {{"X", 2, 0, false}, {"Aa", 1, 0, false}}},
        {"Qa Ka X", 30, {{"X", 14, 0, false}}},
        {"Aa Ka X", 30, {{"X", 12, 0, false}, {"Aa", 14, 0, false}}},
        {"Aa 3a 4a X", 0, {}},
        {"Ab 2a 3a", 0, {}},
        {"Kc Kc.1 X", 0, {}},
        {"5a 6a X X6", 0, {}},
        {"5a X X6", 0, {}},
        {"X X6 X.1", 0, {}},
        {"7a 7b", 0, {}},
    };
    for (const MeldCase& k : cases) {
        hands::CardPool pool;
        CardList cs = cards(pool, k.sorted);
        EXPECT_EQ(Scala40::chkCombinaziona(cs), k.points) << k.sorted;
        for (const Rec& r : k.records) {
            // Read only after the check above has run, because that call is what fills in these
            // values.
            const CardRecord* c = find(cs, r.token);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->getValoreOrd(), r.valoreOrd) << k.sorted << " " << r.token;
            EXPECT_EQ(c->getMySemeOrder(), r.mySemeOrder) << k.sorted << " " << r.token;
            EXPECT_EQ(c->isJollyTris, r.isJollyTris) << k.sorted << " " << r.token;
        }
    }
}

TEST(ReferenceMeld, TableRunWithAFrozenJoker) {
    struct Case {
        const char* laid;    // laid first, freezing its joker
        int frozenAt;        // what the joker is then forced to have been frozen at (0: as laid)
        const char* added;
        int points;
        int jokerStandsFor;  // valoreOrd of the joker after the check
    };
    // In the first row the joker was laid as a 7 and fills the gap before the 8: 5 + 6 + 7 + 8 =
    // 26. In the last row it is forced to 4, so it cannot stand between 6 and 8 and the run is
    // refused with 0.
    const std::vector<Case> cases = {
        {"5a 6a X", 0, "8a", 26, 7},
        {"5a 6a X", 0, "4a", 15, 7},
        {"5a 6a X", 4, "8a", 0, 4},
    };
    for (const Case& k : cases) {
        hands::CardPool pool;
        CardList meld = cards(pool, k.laid);
        lay(meld);
        CardRecord* joker = find(meld, "X");
        ASSERT_NE(joker, nullptr);
        ASSERT_EQ(joker->getValoreOrdFreez(), 7) << k.laid;
        if (k.frozenAt != 0) {
            // Freezing copies the current place, so the new place has to be set first.
            joker->setValoreOrd(k.frozenAt, 0);
            joker->setValoreOrdFreez();
        }
        CardList checked = cards(pool, k.added);
        // The laid records themselves are put in the list, not copies, so the joker keeps its
        // frozen place and the pointer taken above still shows what the check does to it. The sort
        // that follows is needed because laying left the meld in descending order.
        checked.insert(checked.end(), meld.begin(), meld.end());
        Scala40::sortListByValore(checked);
        EXPECT_EQ(Scala40::chkCombinaziona(checked), k.points) << k.laid << " + " << k.added;
        EXPECT_EQ(joker->getMyValoreOrd(), k.jokerStandsFor) << k.laid << " + " << k.added;
    }
}

TEST(ReferenceSort, CopiesFirstPackFirstAndAppoggioDescending) {
    hands::CardPool pool;
    CardList cs = cards(pool, "X6 7a.1 Kd 7a Aa.1 X 2c Aa");
    Scala40::sortListByValore(cs);
    EXPECT_EQ(hands::tokens(cs), "Aa Aa.1 2c 7a 7a.1 Kd X X6");

    CardList run = cards(pool, "Qa Ka X");
    lay(run);
    EXPECT_EQ(hands::tokens(run), "X Ka Qa");  // the joker frozen after the king comes first
    CardList set = cards(pool, "7a 7b X");
    lay(set);
    EXPECT_EQ(hands::tokens(set), "7b 7a X");  // a set's joker compares equal to its cards: left in place
}

TEST(ReferenceGiocata, RuleCodes) {
    struct Case {
        const char* sorted;
        bool okAper;
        bool isAttacco;
        int code;
    };
    // The tens run is worth 30, under the 40 needed to open, so without okAper it is refused: code
    // 1 when isAttacco is set, 2 when it is not. Four kings make 40 and pass with okAper false.
    // Cards that form no meld give 2 even with okAper true.
    const std::vector<Case> cases = {
        {"10a Ja Qa", false, true, 1},  {"10a Ja Qa", false, false, 2}, {"10a Ja Qa", true, false, 0},
        {"10a Ja Qa", true, true, 0},   {"Ka Kb Kc Kd", false, false, 0}, {"5a 6b 7a", true, false, 2},
        {"5a 6b 7a", true, true, 2},
    };
    for (const Case& k : cases) {
        hands::CardPool pool;
        EXPECT_EQ(Scala40::chkGiocata(cards(pool, k.sorted), k.okAper, k.isAttacco), k.code)
            << k.sorted << " okAper " << k.okAper << " isAttacco " << k.isAttacco;
    }
}

// isApertura is true while the player still has to open, which adds the 40-point minimum to the
// rule that every card must be used.
struct SplitCase {
    const char* hand;
    bool isApertura;
    const char* melds;  // expected melds in order, "" for a refusal
    int points;
};

TEST(ReferenceSplit, PersonsPlay) {
    // The limit is tested from both sides: three queens and Ad 2d 3d 4d make 30 + 10 = 40 and
    // open, while three kings and 2d 3d 4d make 30 + 9 = 39 and are accepted only once the player
    // has opened. Rows with a stray card such as 9b are refused whatever the points.
    const std::vector<SplitCase> cases = {
        {"7a 7b 7c 8d 9d 10d", true, "7a 7b 7c | 8d 9d 10d", 48},
        {"3a 4a 5a 6a 7a 8a", true, "", 0},
        {"3a 4a 5a 6a 7a 8a", false, "3a 4a 5a | 6a 7a 8a", 33},
        {"Aa Ab Ac Ad", true, "Aa Ab Ac Ad", 44},
        {"Aa Ab Ac", true, "", 0},
        {"10a Ja Qa Ka Aa", true, "Aa 10a Ja Qa Ka", 50},
        {"Qa Qb Qc Ad 2d 3d 4d", true, "Qa Qb Qc | Ad 2d 3d 4d", 40},
        {"Ka Kb Kc 2d 3d 4d", true, "", 0},
        {"Ka Kb Kc 2d 3d 4d", false, "2d 3d 4d | Ka Kb Kc", 39},
        {"7a 7b 7c 2d 9b", false, "", 0},
        {"7a 7b 7c 2d 9b Kc", false, "", 0},
        {"7a 7b 7c 3a 4a 5a 2d 9b Kc", false, "", 0},
        // Only a split with two melds of four after a first meld of four uses every card.
        {"7a 7b 7c 7d Ka Kb Kc Kd 2a 3a 4a 5a", false, "2a 3a 4a 5a | 7a 7b 7c 7d | Ka Kb Kc Kd", 82},
    };
    for (const SplitCase& k : cases) {
        hands::CardPool pool;
        CombList melds = Scala40::findCombinaziona(cards(pool, k.hand), k.isApertura);
        EXPECT_EQ(describe(melds), k.melds) << k.hand;
        EXPECT_EQ(totalPoints(melds), k.points) << k.hand;
    }
}

TEST(ReferenceSplit, AutomaticSearch) {
    struct Case {
        const char* hand;
        bool isApertura;
        const char* melds;
        int points;
    };
    // One card must stay in hand to be thrown, so 7a 7b 7c alone yields nothing while adding 8a
    // yields the set. With four aces, K and Q, the search puts one ace in the run: 30 + 33 = 63
    // beats 44 for the four aces.
    const std::vector<Case> cases = {
        {"7a 7b 7c 8a 9a 10a Qd Kd 2b 5c 3d 4b 6d", true, "7a 7b 7c | 8a 9a 10a", 48},
        {"7a 7b 7c 8a 9a 10a Qd Kd 2b 5c 3d 4b 6d X", true, "Qd Kd X | 7a 7b 7c | 8a 9a 10a", 78},
        {"Aa Ab Ac Ad Ka Qa 2b", true, "Aa Qa Ka | Ab Ac Ad", 63},
        {"2a 3a 4a 9b Jc Kd 5d", true, "", 0},
        {"2a 3a 4a 9b Jc Kd 5d", false, "2a 3a 4a", 9},
        {"7a 7b 7c", false, "", 0},
        {"7a 7b 7c 8a", false, "7a 7b 7c", 21},
    };
    for (const Case& k : cases) {
        hands::CardPool pool;
        CardList ko;
        CombList melds = Scala40::findCombinazionaAuto(cards(pool, k.hand), ko, k.isApertura);
        EXPECT_EQ(describe(melds), k.melds) << k.hand;
        EXPECT_EQ(totalPoints(melds), k.points) << k.hand;
    }
}

// The split of the mended case exists only with a meld of four in the middle: the three-card-limited
// search on its own finds nothing, so the answer above comes from the second search.
TEST(ReferenceSplit, LimitedSearchMissesTheMendedCase) {
    hands::CardPool pool;
    CardList hand = cards(pool, "7a 7b 7c 7d Ka Kb Kc Kd 2a 3a 4a 5a");
    // The hand has 12 cards, so numInit goes from 3 to 12, each time with fresh result lists. A 0
    // at every value shows that no starting size rescues the limited search.
    for (int numInit = 3; numInit <= static_cast<int>(hand.size()); ++numInit) {
        CombList found;
        CardList left;
        EXPECT_EQ(Scala40::getCombinazioni(hand, found, left, numInit, 1), 0) << numInit;
    }
}

// The cards a chain leaves out, straight from the greedy chain.
TEST(ReferenceSplit, ChainLeftovers) {
    struct Case {
        const char* start;
        const char* hand;
        int points;
        const char* left;
    };
    // The third row uses up all six cards, so the chain itself does not keep one back; that rule
    // shows only in findCombinazionaAuto. The order of the leftovers is pinned too: 2b comes
    // before Qd after a second meld was found, but 9b stays before 2d, as in the hand, when none
    // was.
    const std::vector<Case> cases = {
        {"7a 7b 7c", "7a 7b 7c 8a 9a 10a Qd 2b", 48, "2b Qd"},
        {"7a 7b 7c", "9b 7a 7b 7c 2d", 21, "9b 2d"},
        {"8a 9a 10a", "7a 7b 7c 8a 9a 10a", 48, ""},
        {"7a 7b 8a", "7a 7b 8a 9a", 0, ""},
    };
    for (const Case& k : cases) {
        hands::CardPool pool;
        CardList hand = cards(pool, k.hand);
        // The starting meld is built from the hand's own records through find, not from new cards
        // of the pool, so both lists point at the same cards.
        Combination start;
        std::istringstream in(k.start);
        std::string token;
        while (in >> token) start.push_back(find(hand, token));
        CombList chain;
        CardList left;
        EXPECT_EQ(Scala40::chkGiocataAuto(start, hand, chain, left), k.points) << k.hand;
        EXPECT_EQ(hands::tokens(left), k.left) << k.hand;
    }
}

TEST(ReferenceJolly, TakingAJokerBack) {
    struct Case {
        const char* laid;
        const char* offered;
        bool frees;
    };
    // A joker is freed only by the exact card it was laid as. In 7a 7b X it stands for 7c, so 7d
    // is refused although that suit is free too, and in 5a 6a X it is the 7, so 4a is refused.
    const std::vector<Case> cases = {
        {"7a 7b X", "7c", true},  {"7a 7b X", "7d", false}, {"7a 7b X", "8c", false},
        {"5a 6a X", "7a", true},  {"5a 6a X", "7b", false}, {"5a 6a X", "4a", false},
        {"Qa Ka X", "Aa", true},  {"Qa Ka X", "Ab", false}, {"Aa 2a X", "3a", true},
        {"Aa 2a X", "Aa.1", false}, {"Aa 2a X", "4a", false}, {"7a 7b 7c", "7d", false},
        {"7a 7b 7c", "X6", false},
    };
    for (const Case& k : cases) {
        hands::CardPool pool;
        CardList meld = cards(pool, k.laid);
        // Laying freezes what the joker stands for and also fixes the order shown. The expected
        // index refers to that order: Qa Ka X becomes X Ka Qa, so the joker is at 0, while in 7a
        // 7b X it stays at 2.
        lay(meld);
        CardRecord* offered = cards(pool, k.offered).front();
        int expected = -1;
        if (k.frees) {
            for (std::size_t i = 0; i < meld.size(); ++i) {
                if (meld[i]->getMyValore() == Scala40::VAL_JOLLY) expected = static_cast<int>(i);
            }
        }
        EXPECT_EQ(Scala40::chkGetJolly(meld, offered), expected) << k.laid << " offered " << k.offered;
    }
    // the ace that frees a joker after the king takes its high place
    hands::CardPool pool;
    CardList meld = cards(pool, "Qa Ka X");
    lay(meld);
    CardRecord* ace = cards(pool, "Aa").front();
    // Besides returning the index, the call writes on the offered card the place it would take.
    ASSERT_GE(Scala40::chkGetJolly(meld, ace), 0);
    EXPECT_EQ(ace->getValoreOrd(), 14);
    EXPECT_EQ(ace->getMySemeOrder(), 0);
}

TEST(ReferenceDiscard, ScoresAndChoice) {
    struct Case {
        const char* hand;
        const char* good;
        std::vector<int> scores;
        int chosen;
    };
    // The lowest score is thrown, and on a tie the first card. A 2 with another 2 in hand scores 2
    // + 15 = 17, so 9c goes at 9; a card held twice scores 7 + 5 - 30 = -18; 9b rises to 9 + 100 =
    // 109 when its other copy is on the good list. An ace counts 10.
    const std::vector<Case> cases = {
        {"2a 2b 9c Kd X", "", {17, 17, 9, 13, 214}, 2},
        {"7a 7a.1 Kd", "", {-18, -18, 13}, 0},
        {"5a 6a 9b", "9b.1", {10, 11, 109}, 0},
        {"Aa Kb", "", {10, 13}, 0},
        {"X X6 X.1", "", {214, 214, 214}, 0},
        {"2a 2b 2c 2d 2a.1 2b.1", "", {2 + 15 * 4 + 5 - 30, 2 + 15 * 4 + 5 - 30, 2 + 15 * 4, 2 + 15 * 4,
                                        2 + 15 * 4 + 5 - 30, 2 + 15 * 4 + 5 - 30}, 0},
    };
    for (const Case& k : cases) {
        hands::CardPool pool;
        std::vector<int> scores;
        EXPECT_EQ(ref::findDiscardIndex(cards(pool, k.hand), cards(pool, k.good), &scores), k.chosen) << k.hand;
        EXPECT_EQ(scores, k.scores) << k.hand;
    }
}

// The generator finds duplicates through a set of card sets; chkEsisteGood's plain scan must give the
// same candidates, and with them the same searches.
TEST(ReferenceGenerator, DuplicateSetMatchesPlainScan) {
    std::vector<std::string> lists = {"2a 2a.1 3a 3a.1 4a 4a.1 X 5a 5b", "7a 7b 7c 7d 7a.1 8a 9a X X6",
                                      "5b 6b 7b 5a 5c 6c 7c 8c X"};
    hands::HandGenerator gen(7);
    for (int i = 0; i < 40; ++i) {
        std::vector<CardId> ids = gen.next().cards;
        // Dealt hands are longer than this; cutting them to nine keeps the candidate lists of both
        // scans small.
        ids.resize(9);
        lists.push_back(hands::tokens(ids));
    }
    // Puts the results of both searches, the leftovers and the candidate lists into one text, so a
    // difference in order fails as well as a missing meld. Each call makes its own cards, because
    // the checks write on the records and a second pass must not start from the marks of the
    // first.
    auto searches = [](const std::string& list) {
        hands::CardPool pool;
        CardList cs = cards(pool, list);
        CardList ko;
        std::string s = describe(Scala40::findCombinazionaAuto(cs, ko, false)) + " / " + hands::tokens(ko);
        s += " / " + describe(Scala40::findCombinaziona(cs, false));
        // Sorted only now: the two searches above take the hand as it comes, while the candidate
        // lists are asked for on sorted cards.
        Scala40::sortListByValore(cs);
        for (int limit : {3, 4, -1}) s += " / " + describe(Scala40::getComPoss(cs, limit));
        return s;
    };
    for (const std::string& list : lists) {
        // The switch is static and outlives this test, so every round ends with it set back to
        // false.
        Scala40::setPlainDuplicateScan(true);
        const std::string plain = searches(list);
        Scala40::setPlainDuplicateScan(false);
        EXPECT_EQ(searches(list), plain) << list;
    }
}

}  // namespace
