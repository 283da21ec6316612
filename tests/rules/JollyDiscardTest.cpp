// Taking a joker back (chkGetJolly) and the computer's discard choice.

#include "RulesCards.hpp"
#include "rules/DiscardChoice.hpp"

namespace {

using namespace rulestest;

// A joker is freed only by the card it stands for in the laid meld. In 5a 6a X it is the 7, so 4a
// is refused although it would extend the run.
TEST(Jolly, WhichCardFreesTheJoker) {
    struct Case {
        const char* laid;
        const char* offered;
        const char* answer;  // the joker freed, then the offered card's records if it is an ace; "-1"
    };
    const std::vector<Case> cases = {
        {"7a 7b X", "7c", "X"},  {"7a 7b X", "7d", "-1"}, {"7a 7b X", "8c", "-1"},
        {"5a 6a X", "7a", "X"},  {"5a 6a X", "7b", "-1"}, {"5a 6a X", "4a", "-1"},
        {"Qa Ka X", "Aa", "X Aa:14,0,F"}, {"Qa Ka X", "Ab", "-1 Ab:-1,-1,F"},
        {"Aa 2a X", "3a", "X"},  {"Aa 2a X", "Aa.1", "-1 Aa.1:-1,-1,F"}, {"Aa 2a X", "4a", "-1"},
        {"7a 7b 7c", "7d", "-1"}, {"7a 7b 7c", "X6", "-1"},
    };
    for (const Case& k : cases) {
        hands::CardPool pool;
        CardList meld = cards(pool, k.laid);
        lay(meld);
        CardRecord* offered = cards(pool, k.offered).front();
        const int idx = Scala40::chkGetJolly(meld, offered);
        std::string answer = idx < 0 ? "-1" : cardToken(*meld[idx]);
        // Only an ace shows its records, because the check writes on it: 14 when it frees the
        // joker above the king, -1 when it is refused.
        if (offered->valore == 1) answer += " " + records(CardList{offered});
        EXPECT_EQ(answer, k.answer) << k.laid << " offered " << k.offered;
    }
}

TEST(Discard, ScoresAndChoice) {
    struct Case {
        const char* hand;
        const char* good;
        std::vector<int> scores;
        int chosen;
    };
    // The lowest score is discarded, the first one on a tie. A score starts from the card's value,
    // with 10 for an ace; a partner of the same value in another suit adds 15, a neighbour in the
    // suit 5, a card in the good list 100, and a second copy takes off 25. So 9a in the last hand
    // gets 9 + 4 * 15 = 69, and 9b gets 9 + 60 - 25 = 44.
    const std::vector<Case> cases = {
        {"2a 2b 9c Kd X", "", {17, 17, 9, 13, 214}, 2},
        {"7a 7a.1 Kd", "", {-18, -18, 13}, 0},
        {"5a 6a 9b", "9b", {10, 11, 109}, 0},
        {"Aa Kb", "", {10, 13}, 0},
        {"X X6 X.1", "", {214, 214, 214}, 0},
        {"5a X 6a", "X", {10, 214, 11}, 0},  // a joker matches nothing
        // at most four partners of the same value count
        {"9a 9b 9c 9d 9b.1 9c.1", "", {69, 44, 44, 69, 44, 44}, 1},
    };
    for (const Case& k : cases) {
        hands::CardPool pool;
        std::vector<int> scores;
        EXPECT_EQ(findDiscardIndex(cards(pool, k.hand), cards(pool, k.good), &scores), k.chosen) << k.hand;
        EXPECT_EQ(scores, k.scores) << k.hand;
    }
}

}  // namespace
