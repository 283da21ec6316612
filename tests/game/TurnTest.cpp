// Turns, draws and throws, the end of a game and the next one, played through the person's presses.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/Durations.hpp"
#include "game/GameFixture.hpp"
#include "players/Giocatore.hpp"
#include "play/Match.hpp"
#include "ui/SeatLabel.hpp"

namespace {

constexpr double kFrame = CardsFixture::kFrame;

// the clips played since `from`, by name
std::vector<std::string> clipsSince(const RecordingAudio& a, size_t from) {
    std::vector<std::string> out;
    for (size_t i = from; i < a.played.size(); ++i) out.push_back(a.played[i].first);
    return out;
}
bool played(const RecordingAudio& a, size_t from, const std::string& clip) {
    const auto c = clipsSince(a, from);
    return std::find(c.begin(), c.end(), clip) != c.end();
}

// A whole draw-and-throw turn of the person: the stock, one card, the table.
void playThrowTurn(GameFixture& f) {
    f.waitTurn();
    f.draw();
    f.tapCard(cardToken(*f.hand().front()));
    f.tapTable();
    f.advance(0.1);
}

}  // namespace

namespace {
// "Name points" of a seat's hand as the end panel lists it
std::string pointsOf(GameFixture& f, int seat) {
    int sum = 0;
    for (const Card* c : f.hand(seat)) sum += play::cardPoints(*c);
    return seatLabel(&f.mgr(), seat) + " " + std::to_string(sum);
}
}  // namespace

TEST(Turns, PassRoundTheTableInSeatOrder) {
    struct Row {
        int players;
        std::vector<int> order;
    };
    const Row rows[] = {{2, {0, 2, 0, 2, 0}}, {4, {0, 1, 2, 3, 0, 1}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.players);
        GameFixture f;
        MgrGame& m = f.openGame(r.players);
        f.finishDeal();
        std::vector<int> seen{m.idxCurrPl};
        while (seen.size() < r.order.size() && f.engine->time() < 400 && !::testing::Test::HasFatalFailure()) {
            if (m.idxCurrPl == 0 && !m.players[0]->pescaOK) playThrowTurn(f);
            else f.frames(1);
            if (m.idxCurrPl != seen.back() && m.idxCurrPl != -1) seen.push_back(m.idxCurrPl);
        }
        EXPECT_EQ(seen, r.order);
        // the indicator follows the turn
        EXPECT_EQ(m.myTable->activeSeat, m.idxCurrPl);
    }
}

// Through the table the turn passes 2 s after the card lands on the pile; through the pile at once.
TEST(Turns, ThrowThroughTableWaitsTwoSecondsThroughPileNot) {
    for (bool viaTable : {true, false}) {
        SCOPED_TRACE(viaTable ? "table" : "pile");
        GameFixture f;
        MgrGame& m = f.openGame(2);
        f.waitTurn();
        f.draw();
        const std::string thrown = cardToken(*f.hand()[3]);
        f.tapCard(thrown);
        const size_t pile = m.discardArea->disCards.size();
        if (viaTable) {
            f.tapTable();
        } else {
            f.tapPile();
        }
        ASSERT_EQ(m.discardArea->disCards.size(), pile + 1);
        EXPECT_EQ(cardToken(*m.discardArea->disCards.back()), thrown);
        EXPECT_EQ(f.hand().size(), 13u);
        if (!viaTable) {
            EXPECT_EQ(m.idxCurrPl, 2);
            continue;
        }
        // the press reached the table 6 frames before tapTable's release; 2 s from then
        f.advance(2.0 - 8 * kFrame);
        EXPECT_EQ(m.idxCurrPl, 0);
        f.frames(3);
        EXPECT_EQ(m.idxCurrPl, 2);
    }
}

// One draw and one throw per turn, however fast the presses come.
TEST(Turns, SecondDrawAndSecondThrowDoNothing) {
    GameFixture f;
    MgrGame& m = f.openGame(2);
    f.waitTurn();
    const int stock = m.deckGame->count();
    f.tapStock();
    f.tapStock();  // while the first card still glides in
    f.advance(2);
    EXPECT_EQ(m.deckGame->count(), stock - 1);
    EXPECT_EQ(f.hand().size(), 14u);
    f.tapStock();  // after it arrived
    f.advance(1);
    EXPECT_EQ(f.hand().size(), 14u);

    const size_t pile = m.discardArea->disCards.size();
    f.tapCard(cardToken(*f.hand()[0]));
    f.tapTable();
    f.tapCard(cardToken(*f.hand()[0]));
    f.tapTable();  // within the 2 s pause of the first throw
    f.tapPile();
    EXPECT_EQ(m.discardArea->disCards.size(), pile + 1);
    EXPECT_EQ(f.hand().size(), 13u);
    f.advance(2);
    EXPECT_EQ(m.idxCurrPl, 2);
}

// The person empties the hand: a win counted once, applause, the panel, and nobody plays on.
TEST(EndOfGame, PersonWinsWithTheLastThrow) {
    GameFixture f;
    // thirteen spades in a run, the drawn card thrown
    MgrGame& m = f.open(2, {"Ab", "2b", "3b", "4b", "5b", "6b", "7b", "8b", "9b", "10b", "Jb", "Qb", "Kb"}, {"4d"},
                        {"7c"});
    f.waitTurn();
    EXPECT_EQ(f.stat(1), 1);
    f.draw();
    f.select({"Ab", "2b", "3b", "4b", "5b", "6b", "7b", "8b", "9b", "10b", "Jb", "Qb", "Kb"});
    f.tapTable();
    f.advance(3);
    ASSERT_EQ(f.hand().size(), 1u);
    EXPECT_TRUE(f.person().aperturaOk);
    const size_t sounds = f.audio.played.size();
    f.tapCard("7c");
    f.tapPile();
    EXPECT_EQ(m.idxCurrPl, -1);
    EXPECT_FALSE(m.gameStarted);
    EXPECT_EQ(f.stat(2), 1);
    EXPECT_EQ(f.stat(3), 0);
    // the others' hands lie face up a moment before the panel and its sound
    EXPECT_FALSE(f.messages().panelShown());
    f.advance(durations::HANDS_SHOWN_BEFORE_PANEL);
    EXPECT_TRUE(played(f.audio, sounds, "win"));
    ASSERT_TRUE(f.messages().panelShown());
    const auto texts = f.messages().panelTexts();
    EXPECT_EQ(texts[0], "Partita a 2 Giocatori - hai Vinto!");
    EXPECT_EQ(texts[1], "Partite Vinte: 1");
    EXPECT_EQ(texts[2], "Partite Perse: 0");
    EXPECT_EQ(texts[3], "Partite Interrotte: 0");
    EXPECT_EQ(texts[4], "Totale Partite Giocate: 1");
    // the points the loser still holds, the winner's empty hand not listed
    EXPECT_EQ(f.messages().pointsText(), "Punti in mano: " + pointsOf(f, 2));
    // nobody gets another turn while the panel is up
    const size_t north = f.hand(2).size();
    f.advance(20);
    EXPECT_EQ(m.idxCurrPl, -1);
    EXPECT_EQ(f.hand(2).size(), north);
    EXPECT_EQ(f.stat(2), 1);
    // the winner's row is empty: no turn glow marks it
    ASSERT_NE(m.myTable->activePl, nullptr);
    EXPECT_FALSE(m.myTable->activePl->activeInHierarchy());
}

// A computer seat empties its hand: a loss, the defeat sound.
TEST(EndOfGame, ComputerWinsIsALoss) {
    GameFixture f;
    MgrGame& m = f.openGame(2);
    f.waitTurn();
    // Put north's cards on the pile, so that its next draw and throw leave it with nothing.
    while (!f.hand(2).empty()) {
        Card* c = f.hand(2).back();
        m.players[2]->remoCard(c);
        m.discardArea->discardCard(c, false);
    }
    m.adoptScene();
    f.advance(1);
    playThrowTurn(f);
    const size_t sounds = f.audio.played.size();
    const double end = f.engine->time() + 20;
    while (!f.messages().panelShown() && f.engine->time() < end) f.frames(1);
    ASSERT_TRUE(f.messages().panelShown());
    EXPECT_EQ(m.idxCurrPl, -1);
    EXPECT_EQ(f.stat(2), 0);
    EXPECT_EQ(f.stat(3), 1);
    EXPECT_TRUE(played(f.audio, sounds, "lose"));
    EXPECT_EQ(f.messages().panelTexts()[0], "Partita a 2 Giocatori - hai Perso!");
    EXPECT_EQ(f.messages().pointsText(), "Punti in mano: " + pointsOf(f, 0));
}

// The stock runs out: no result, no sound, the game counts as interrupted.
TEST(EndOfGame, EmptyStockEndsWithoutAWinner) {
    GameFixture f;
    MgrGame& m = f.openGame(2);
    f.waitTurn();
    // Empty the stock onto the pile, as a long game would: every card stays accounted for.
    while (Card* c = m.getNextCard(m.gameObject(), 1, false, true)) m.discardArea->discardCard(c, false);
    m.adoptScene();
    f.advance(1);
    ASSERT_EQ(m.deckGame->count(), 0);
    const size_t sounds = f.audio.played.size();
    f.tapStock();
    EXPECT_EQ(m.idxCurrPl, -1);
    EXPECT_FALSE(m.gameStarted);
    f.driver->runUntil([&] { return f.messages().panelShown(); }, 5);
    ASSERT_TRUE(f.messages().panelShown());
    EXPECT_EQ(f.messages().panelTexts()[0], "Partita a 2 Giocatori ");
    EXPECT_EQ(f.messages().panelTexts()[3], "Partite Interrotte: 1");
    // nobody won: both hands
    EXPECT_EQ(f.messages().pointsText(), "Punti in mano: " + pointsOf(f, 0) + "  \u00b7  " + pointsOf(f, 2));
    EXPECT_FALSE(played(f.audio, sounds, "win"));
    EXPECT_FALSE(played(f.audio, sounds, "lose"));
    EXPECT_EQ(f.stat(1), 1);
    EXPECT_EQ(f.stat(2) + f.stat(3), 0);
    // nobody plays on
    f.advance(10);
    EXPECT_EQ(m.idxCurrPl, -1);
    EXPECT_EQ(f.hand(0).size(), 13u);
}

// Closing the panel: 4 s of the old table, then the shuffle message, 4 s more, then the next seat's deal.
TEST(EndOfGame, NewGameAfterThePanel) {
    GameFixture f;
    MgrGame& m = f.open(2, {"Ab", "2b", "3b", "4b", "5b", "6b", "7b", "8b", "9b", "10b", "Jb", "Qb", "Kb"}, {"4d"},
                        {"7c"});
    f.waitTurn();
    f.draw();
    f.select({"Ab", "2b", "3b", "4b", "5b", "6b", "7b", "8b", "9b", "10b", "Jb", "Qb", "Kb"});
    f.tapTable();
    f.advance(3);
    f.tapCard("7c");
    f.tapPile();
    f.advance(durations::HANDS_SHOWN_BEFORE_PANEL);
    ASSERT_TRUE(f.messages().panelShown());

    GameObject* button = f.scene().find("btnNuovaPartita");
    ASSERT_NE(button, nullptr);
    f.tap(*button);
    EXPECT_FALSE(f.messages().panelShown());
    const size_t melds = m.myTable->colAppo.size();
    ASSERT_GT(melds, 0u);
    f.advance(4 - 2 * kFrame);
    EXPECT_EQ(m.myTable->colAppo.size(), melds);
    f.advance(3 * kFrame);
    EXPECT_TRUE(m.myTable->colAppo.empty());
    EXPECT_TRUE(m.discardArea->disCards.empty());
    EXPECT_EQ(f.message(), "Sto mischiando le carte...");
    EXPECT_EQ(f.stat(1), 1);
    f.advance(4);
    EXPECT_EQ(f.stat(1), 2);
    f.finishDeal();
    EXPECT_EQ(m.idxInitPl, 2);
    EXPECT_EQ(m.idxCurrPl, 2);
    EXPECT_EQ(f.hand(0).size(), 13u);
}
