// The computer's turn and its direct moves on the table, on rigged deals: when it takes the discard,
// when it opens, what it lays off and in which column, the jokers, and what it throws.

#include <gtest/gtest.h>

#include "game/GameRequests.hpp"

#include <algorithm>

#include "game/GameFixture.hpp"
#include "players/Giocatore.hpp"

namespace {

using Tokens = std::vector<std::string>;

// A two-player game whose hands hold hand.size() cards, with seat 0's hand, the first discard, the
// stock's top and the table's melds fixed. Seat 0 is the computer unless `person`; `opened` marks it
// as having opened in an earlier turn.
struct Rigged : GameFixture {
    MgrGame& m;
    Rigged(const Tokens& hand, const Tokens& pile, const Tokens& stock, const std::vector<Tokens>& table, bool opened,
           bool person = false, int deal = 0)
        : m((engine->state<GameRequests>().deal = deal, pinOldComputer(), openGame(2))) {
        m.numCard4Pl = int(hand.size());
        m.rigNextDeal(0, codes(hand));
        m.rigNextDeal(MgrGame::kRigPile, codes(pile));
        m.rigNextDeal(MgrGame::kRigStock, codes(stock));
        for (const Tokens& meld : table) m.rigNextDeal(MgrGame::kRigTable, codes(meld));
        m.players[0]->setAutomatic(!person);
        m.players[0]->setAperturaOk(opened);
    }
    // these cases are the old computer's rules of thumb
    void pinOldComputer() { engine->state<GameRequests>().computerLevel = int(play::Level::Principiante); }
    Giocatore& seat0() { return *m.players[0]; }
    // until seat 0's turn begins
    void toTurn() {
        driver->runUntil([&] { return m.idxCurrPl == 0; }, 60);
        ASSERT_EQ(m.idxCurrPl, 0);
    }
    // seat 0's whole turn, until the next seat has the turn or the game has ended
    double playTurn() {
        toTurn();
        const double begun = engine->time();
        driver->runUntil([&] { return m.idxCurrPl != 0; }, 120);
        EXPECT_NE(m.idxCurrPl, 0) << "the turn did not end";
        return engine->time() - begun;
    }
    Tokens pile() { return tokens(m.discardArea->disCards); }
    Tokens handOf0() { return tokens(hand(0)); }
    bool inColumns(const std::string& t) {
        for (const auto& [k, col] : m.myTable->colAppo)
            for (Card* c : col)
                if (cardToken(*c) == t) return true;
        return false;
    }
    bool has(const Tokens& list, const std::string& t) { return std::find(list.begin(), list.end(), t) != list.end(); }
};

const Tokens kRunAceToKing{"Aa", "2a", "3a", "4a", "5a", "6a", "X", "8a", "9a", "10a", "Ja", "Qa", "Ka"};

}  // namespace

// An opened seat takes the top discard when it completes a meld with the hand, fits a table meld or
// frees a table joker; otherwise, and always before opening, it draws.
TEST(ComputerDiscard, TakesThePileOnlyWhenItHelps) {
    struct Row {
        const char* what;
        bool opened;
        Tokens hand;
        std::vector<Tokens> table;
        const char* pile;
        bool takes;
    };
    const Tokens fill{"2b", "4c", "9d", "Jb"};
    auto with = [&](Tokens t) {
        t.insert(t.end(), fill.begin(), fill.end());
        return t;
    };
    const Row rows[] = {
        {"not opened, completes a set", false, with({"7a", "7b"}), {}, "7c", false},
        {"opened, completes a set", true, with({"7a", "7b"}), {}, "7c", true},
        {"opened, fits a table run", true, with({"Qd", "Kc"}), {{"5a", "6a", "7a"}}, "8a", true},
        {"opened, frees the joker of a full run", true, with({"Qd", "Kc"}), {kRunAceToKing}, "7a", true},
        {"opened, of no use", true, with({"Qd", "Kc"}), {{"5a", "6a", "7a"}}, "Kd", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Rigged f(r.hand, {r.pile}, {"Qc.1"}, r.table, r.opened);
        f.toTurn();
        const int stock = f.m.deckGame->count();
        f.playTurn();
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(f.m.deckGame->count(), r.takes ? stock : stock - 1);
        // taken, the card has gone into a meld; left, it still lies on the pile under the throw
        EXPECT_EQ(f.inColumns(r.pile), r.takes);
        EXPECT_EQ(f.pile().front() == r.pile, !r.takes);
        EXPECT_EQ(f.pile().size(), r.takes ? 1u : 2u);
    }
}

// The full run A..K with the joker as 7a: the 7a taken from the pile frees the joker, which comes
// into the hand, face down, and the log says so.
TEST(ComputerDiscard, TheJokerFreedByThePileCardComesIntoTheHand) {
    Rigged f({"Qd", "Kc", "2b", "4c"}, {"7a"}, {"Qc.1"}, {kRunAceToKing}, true);
    f.playTurn();
    EXPECT_TRUE(f.inColumns("7a"));
    EXPECT_FALSE(f.inColumns("X"));
    Card* joker = f.inHand("X", 0);
    ASSERT_NE(joker, nullptr);
    EXPECT_FALSE(joker->showsFace());
    EXPECT_FALSE(joker->isSelection);
    const auto& lines = f.log.recent();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GET JOLLY"), 1);
}

// A seat that has not opened lays its melds only when they reach 40, and is then opened.
TEST(ComputerTurn, OpensOnlyAtForty) {
    struct Row {
        Tokens melds;
        int points;
    };
    const Row rows[] = {
        {{"10a", "Ja", "Qa", "3b", "3c", "3d"}, 39},
        {{"10a", "Ja", "Qa", "4b", "4c", "4d"}, 42},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.points);
        Tokens hand = r.melds;
        hand.push_back("2c");
        hand.push_back("9d");
        Rigged f(hand, {"6b.1"}, {"Kb"}, {}, false);
        f.playTurn();
        const bool opens = r.points >= 40;
        EXPECT_EQ(f.seat0().aperturaOk, opens);
        EXPECT_EQ(f.m.myTable->colAppo.size(), opens ? 2u : 0u);
        EXPECT_EQ(f.hand(0).size(), opens ? 2u : 8u);  // 8 dealt and drawn, less the melds and the throw
    }
}

// Melds that would take every card: one is kept back and thrown, and that throw wins the game.
TEST(ComputerTurn, AlwaysKeepsACardToThrow) {
    Rigged f({"7a", "7b", "7c"}, {"2c"}, {"7d"}, {}, true);
    f.playTurn();
    ASSERT_EQ(f.m.myTable->colAppo.size(), 1u);
    EXPECT_EQ(f.column(0).size(), 3u);
    EXPECT_EQ(f.pile().back().substr(0, 1), "7");
    EXPECT_TRUE(f.hand(0).empty());
    EXPECT_EQ(f.m.idxCurrPl, -1);  // the game is over: seat 0 has won
}

// Two cards left that both fit: the first is laid off, in the first column it fits, the other thrown.
TEST(ComputerTurn, TwoCardsThatBothFitOneLaidOffOneThrown) {
    Rigged f({"8a"}, {"2c"}, {"9a"}, {{"5a", "6a", "7a"}, {"9b", "9c", "9d"}}, true);
    f.playTurn();
    EXPECT_EQ(f.column(0), (Tokens{"8a", "7a", "6a", "5a"}));
    EXPECT_EQ(f.column(1).size(), 3u);
    EXPECT_EQ(f.pile().back(), "9a");
    EXPECT_EQ(f.m.idxCurrPl, -1);
}

// The set 7a 7b X (the joker as 7c) and the discard 7c: taken because it fits; the check of that
// decision lays nothing, so the joker still stands for 7c, which frees it: the set is 7a 7b 7c and
// the joker comes into the hand.
TEST(ComputerTurn, SetWithJokerTakesTheSevenAndThenTheJoker) {
    Rigged f({"2b", "4c", "9d", "Jb", "Qc"}, {"7c"}, {"Kd"}, {{"7a", "7b", "X"}}, true);
    f.toTurn();
    const int stock = f.m.deckGame->count();
    f.playTurn();
    EXPECT_EQ(f.m.deckGame->count(), stock);
    ASSERT_EQ(f.m.myTable->colAppo.size(), 1u);
    EXPECT_EQ(f.column(0), (Tokens{"7c", "7b", "7a"}));
    EXPECT_NE(f.inHand("X", 0), nullptr);
}

// A joker is laid off only from a hand of two cards or fewer.
TEST(ComputerTurn, JokerLaidOffOnlyFromTwoCards) {
    struct Row {
        Tokens hand;
        bool jokerLaid;
    };
    const Row rows[] = {
        {{"X", "9a"}, true},         // 9a goes, then X from [X, Kd], and Kd is thrown
        {{"X", "9a", "Qc"}, false},  // after 9a the hand keeps three cards
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.hand.size());
        Rigged f(r.hand, {"2c"}, {"Kd"}, {{"6a", "7a", "8a"}}, true);
        f.playTurn();
        EXPECT_TRUE(f.inColumns("9a"));
        EXPECT_EQ(f.inColumns("X"), r.jokerLaid);
        EXPECT_EQ(f.inHand("X", 0) != nullptr, !r.jokerLaid);
        EXPECT_NE(f.pile().back(), "X");
    }
}

// The card a table joker stands for takes the joker, also from a seat that opens in this turn, and
// never lies beside it: 9d X Jd Qd Kd holds the joker as 10d.
TEST(ComputerTurn, TheCardAJokerStandsForTakesTheJoker) {
    for (bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "opened before" : "opens in this turn");
        Tokens hand{"10d", "2b", "4c"};
        if (!opened)
            for (const char* t : {"Ka", "Kb", "Kc", "Qa", "Qb", "Qc"}) hand.push_back(t);
        Rigged f(hand, {"3c"}, {"5a"}, {{"9d", "X", "Jd", "Qd", "Kd"}}, opened);
        f.playTurn();
        EXPECT_TRUE(f.seat0().aperturaOk);
        EXPECT_EQ(f.column(0), (Tokens{"Kd", "Qd", "Jd", "10d", "9d"}));
        EXPECT_NE(f.inHand("X", 0), nullptr);
    }
}

// The pauses of a turn with nothing to do but draw and throw: 0.8 start, 1.8 after looking at the
// pile, 2.5 after the draw, 0.5 and 0.5 around the choice of the throw, and the table's 2 s before
// the next turn: 8.1 s, each pause a whole number of frames.
TEST(ComputerTurn, ADrawAndThrowTurnLastsItsPauses) {
    Rigged f({"2b", "4c", "9d", "Jb", "Qc"}, {"Kd"}, {"Ka.1"}, {}, false);
    const double took = f.playTurn();
    EXPECT_NEAR(took, 8.1, CardsFixture::kFrame + 1e-9);
}

// The throw never is the card taken from the pile in this turn: 3c, the least useful card, was just
// taken, so Kd, the next least useful, goes.
TEST(ComputerTurn, NeverThrowsBackTheCardTakenFromThePile) {
    Rigged f({"2a", "2b", "9c", "Kd", "X"}, {"3c"}, {}, {}, true, true, 2);  // deal 2: seat 0 begins
    f.toTurn();
    f.m.clickDiscardCard();
    f.advance(2);
    std::vector<Card*> cs;
    for (const char* t : {"2a", "2b", "9c", "Kd", "X", "3c"}) cs.push_back(f.inHand(t));
    ASSERT_EQ(f.m.takenFromPile(), cs.back());
    f.seat0().findDiscardCard(cs, {});
    EXPECT_EQ(f.tokens(f.seat0().getCardsSel()), (Tokens{"Kd"}));
}

// Melds that would leave only the card taken from the pile are searched again without it. 6a is
// taken for the run 3a 4a 5a; 5b 6b 7b 8b would leave only 6a, so a shorter run goes down, 6a is
// laid off and the card left over wins the game.
TEST(ComputerTurn, MeldsLeaveACardBesidesTheOneTakenFromThePile) {
    Rigged f({"8b", "6b", "5b", "7b"}, {"6a"}, {"Kc"}, {{"3a", "4a", "5a"}}, true);
    f.toTurn();
    const int stock = f.m.deckGame->count();
    f.playTurn();
    EXPECT_EQ(f.m.deckGame->count(), stock);
    EXPECT_TRUE(f.inColumns("6a"));
    EXPECT_EQ(f.m.myTable->colAppo.size(), 2u);
    EXPECT_TRUE(f.hand(0).empty());
    EXPECT_EQ(f.m.idxCurrPl, -1);  // won
    const auto& lines = f.log.recent();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "computer play refused"), 0);
}

// ---- the direct moves, called in the person's turn ----

// 8a fits the run 5a 6a 7a (column 0) and the set 8b 8c 8d (column 1): column 0 is tried first.
TEST(ComputerMoves, LayOffTriesTheColumnsInOrder) {
    for (bool opened : {true, false}) {
        SCOPED_TRACE(opened);
        Rigged f({"8a", "Kd", "2c"}, {"3b"}, {}, {{"5a", "6a", "7a"}, {"8b", "8c", "8d"}}, opened, true);
        f.toTurn();
        Card* c8 = f.inHand("8a");
        ASSERT_NE(c8, nullptr);
        EXPECT_EQ(f.m.verifyAppoggioAuto(c8), opened ? 0 : 1);
        EXPECT_EQ(f.m.verifyAppoggioAuto(f.inHand("Kd")), 2);
        EXPECT_EQ(f.m.clickAppoggioAuto(c8), opened ? 0 : 1);
        EXPECT_EQ(f.m.clickAppoggioAuto(f.inHand("Kd")), 2);
        f.advance(1.5);
        EXPECT_EQ(f.column(0), opened ? (Tokens{"8a", "7a", "6a", "5a"}) : (Tokens{"7a", "6a", "5a"}));
        EXPECT_EQ(f.column(1), (Tokens{"8d", "8c", "8b"}));
        EXPECT_EQ(f.inHand("8a") != nullptr, !opened);
    }
}

TEST(ComputerMoves, NothingFitsAnEmptyTableOrAFullRun) {
    {
        Rigged f({"8a", "X", "2c"}, {"3b"}, {}, {}, true, true);
        f.toTurn();
        for (Card* c : f.hand()) EXPECT_EQ(f.m.verifyAppoggioAuto(c), 2);
    }
    {
        // the run A..K holds 13 cards: a joker would be a fourteenth (a second ace)
        Rigged f({"X6", "2c", "3b"}, {"5d"}, {}, {kRunAceToKing}, true, true);
        f.toTurn();
        EXPECT_EQ(f.m.verifyAppoggioAuto(f.inHand("X6")), 2);
        EXPECT_EQ(f.m.clickAppoggioAuto(f.inHand("X6")), 2);
    }
}

// A probe that lays nothing leaves the table's records as they were. The set 7a 7b X holds the joker
// as 7c; tried with 7c, the check moves it to 7d, and 7c would then free no joker.
TEST(ComputerMoves, AProbeThatLaysNothingLeavesTheTableAsItWas) {
    struct Row {
        const char* what;
        bool opened;
        bool layOff;  // clickAppoggioAuto, else verifyAppoggioAuto
        int answer;
    };
    const Row rows[] = {
        {"whether to take the discard, opened", true, false, 0},
        {"whether to take the discard, not opened", false, false, 1},
        {"a lay-off before the opening", false, true, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Rigged f({"7c", "Kd", "2c"}, {"3b"}, {}, {{"7a", "7b", "X"}}, r.opened, true);
        f.toTurn();
        auto records = [&] {
            std::vector<int> out;
            for (const Card* c : f.m.myTable->getColApp(0))
                out.insert(out.end(),
                           {c->valoreOrd, c->mySemeOrder, c->valoreOrdFreez, c->mySemeOrderFreez, int(c->isJollyTris)});
            return out;
        };
        const std::vector<int> before = records();
        Card* seven = f.inHand("7c");
        ASSERT_TRUE(f.m.chkJollyAuto(seven));
        EXPECT_EQ(r.layOff ? f.m.clickAppoggioAuto(seven) : f.m.verifyAppoggioAuto(seven), r.answer);
        EXPECT_EQ(records(), before);
        EXPECT_TRUE(f.m.chkJollyAuto(seven));
        EXPECT_EQ(f.column(0).size(), 3u);
    }
}

// 5a 6a X with the joker as 7a: 7a frees it; the exchange puts 7a in its place and the joker in the hand.
TEST(ComputerMoves, JokerTakenBackByTheCardItStandsFor) {
    Rigged f({"7a", "7b", "2c"}, {"3b"}, {}, {{"5a", "6a", "X"}}, true, true);
    f.toTurn();
    EXPECT_FALSE(f.m.chkJollyAuto(f.inHand("7b")));
    EXPECT_TRUE(f.m.chkJollyAuto(f.inHand("7a")));
    EXPECT_TRUE(f.m.chkGetJollyAuto(f.inHand("7a")));
    f.advance(3);
    EXPECT_EQ(f.column(0), (Tokens{"7a", "6a", "5a"}));
    Card* joker = f.inHand("X");
    ASSERT_NE(joker, nullptr);
    EXPECT_TRUE(joker->showsFace());  // the person's, face up
}

// 6c..10c X with the joker as Jc: the jack is no lay-off (the joker would stay beside the card it
// stands for) but frees the joker. A column kept from an older save may hold both (6c..10c Jc and the
// joker frozen at the jack): the other pack's jack would free it into two jacks, so no exchange is
// offered.
TEST(ComputerMoves, NoExchangeThatLeavesTwoOfOneCard) {
    Rigged f({"Jc", "Jc.1", "2a"}, {"3b"}, {}, {{"6c", "7c", "8c", "9c", "10c", "X"}}, true, true);
    f.toTurn();
    Card* jack = f.inHand("Jc");
    EXPECT_EQ(f.m.verifyAppoggioAuto(jack), 2);
    EXPECT_EQ(f.m.clickAppoggioAuto(jack), 2);
    EXPECT_TRUE(f.m.chkJollyAuto(jack));
    // the older save's column
    std::vector<Card*> col = f.m.myTable->getColApp(0);
    f.seat0().remoCard(jack);
    col.insert(col.begin(), jack);
    f.m.myTable->execAttacco(col, 0);
    f.m.adoptScene();
    f.advance(1.5);
    EXPECT_EQ(f.column(0).size(), 7u);
    EXPECT_FALSE(f.m.chkJollyAuto(f.inHand("Jc.1")));
    EXPECT_FALSE(f.m.chkGetJollyAuto(f.inHand("Jc.1")));
}

// A column shows in the order of what its cards stand for whichever way a card comes onto it: the
// ace above the king, laid off or taking the joker's place, shows first.
TEST(ComputerMoves, AColumnShowsInTheOrderOfWhatItsCardsStandFor) {
    struct Row {
        const char* what;
        Tokens table;
        bool person;
        Tokens column;
    };
    const Row rows[] = {
        {"a computer's lay-off", {"10a", "Ja", "Qa", "X"}, false, {"Aa", "X", "Qa", "Ja", "10a"}},
        {"the person's lay-off", {"10a", "Ja", "Qa", "X"}, true, {"Aa", "X", "Qa", "Ja", "10a"}},
        {"a computer's exchange", {"Qa", "Ka", "X"}, false, {"Aa", "Ka", "Qa"}},
        {"the person's exchange", {"Qa", "Ka", "X"}, true, {"Aa", "Ka", "Qa"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Rigged f({"Aa", "2c", "9d"}, {"3b"}, {}, {r.table}, true, true);
        f.toTurn();
        const bool exchange = r.table.size() == 3;
        if (r.person) {
            f.select({"Aa"});
            f.tapColumn(0);
        } else if (exchange) {
            EXPECT_TRUE(f.m.chkGetJollyAuto(f.inHand("Aa")));
        } else {
            EXPECT_EQ(f.m.clickAppoggioAuto(f.inHand("Aa")), 0);
        }
        f.advance(3);
        EXPECT_EQ(f.column(0), r.column);
        EXPECT_EQ(f.inHand("X") != nullptr, exchange);
    }
}

// The throw: the least useful card is selected, and only it.
TEST(ComputerMoves, DiscardChoiceSelectsTheLeastUsefulCard) {
    struct Row {
        Tokens hand;
        const char* chosen;
    };
    const Row rows[] = {
        {{"2a", "2b", "9c", "Kd", "X"}, "9c"},
        {{"7a", "7a.1", "Kd"}, "7a"},
        {{"Aa", "Kb"}, "Aa"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.chosen);
        Rigged f(r.hand, {"3b"}, {}, {}, false, true);
        f.toTurn();
        f.hand().back()->setSelect();  // a stray selection goes back into the row
        // a computer's hand keeps the order the cards came in
        std::vector<Card*> cs;
        for (const std::string& t : r.hand) cs.push_back(f.inHand(t));
        f.seat0().findDiscardCard(cs, {});
        const std::vector<Card*> sel = f.seat0().getCardsSel();
        ASSERT_EQ(sel.size(), 1u);
        EXPECT_EQ(cardToken(*sel.front()), r.chosen);
    }
}
