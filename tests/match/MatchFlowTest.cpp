// A match in the game scene: seats out dealt nothing and skipped, the sheet after each hand as the
// hands show it, the next hand begun by the next seat still in, the counts, the resume mid-hand and
// "Rigioca".

#include <gtest/gtest.h>

#include "deck/DeckPl.hpp"
#include "game/GameFixture.hpp"
#include "game/GameRequests.hpp"
#include "game/MgrGame.hpp"
#include "game/SaveGame.hpp"
#include "play/Match.hpp"
#include "players/Giocatore.hpp"
#include "ui/SeatLabel.hpp"

namespace {

play::MatchSheet sheetOf(int players, const std::vector<std::vector<int>>& hands, const std::vector<int>& closers) {
    play::MatchSheet m;
    m.players = players;
    for (size_t h = 0; h < hands.size(); ++h) play::addHand(m, hands[h], closers[h], false);
    return m;
}

struct MatchFixture : GameFixture {
    // a match of `players` under the sheet given, every seat the computer's, its next hand dealt
    MgrGame& start(int players, const play::MatchSheet& sheet, const play::HouseRules& rules = play::kFederationRules) {
        prefs.setInt("matchMode", 1);
        MgrGame& m = openGame(players);
        m.resetMano();
        m.setMatch(sheet, rules);
        for (Giocatore* p : m.players) p->setAutomatic(true);
        m.distribCard();
        return m;
    }
    bool untilPanel(double limit = 3600) {
        return driver->runUntil([this] { return mgr().mgrMessage->panelShown(); }, limit);
    }
};

}  // namespace

TEST(MatchScene, SeatsOutAreDealtNothingAndTheTurnSkipsThem) {
    struct Case {
        int players;
        play::MatchSheet sheet;
        std::vector<int> in;
    };
    const std::vector<Case> cases = {
        {4, sheetOf(4, {{20, 120, 0, 30}}, {2}), {0, 2, 3}},
        {4, sheetOf(4, {{10, 0, 110, 130}}, {1}), {0, 1}},
        {3, sheetOf(3, {{0, 105, 0, 40}}, {0}), {0, 3}},
        {3, sheetOf(3, {{0, 40, 0, 30}}, {0}), {0, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players");
        MatchFixture f;
        MgrGame& m = f.start(c.players, c.sheet);
        f.finishDeal();
        for (int s = 0; s < 4; ++s) {
            const bool in = std::find(c.in.begin(), c.in.end(), s) != c.in.end();
            EXPECT_EQ(m.seatInPlay(s), in) << s;
            EXPECT_EQ(f.hand(s).size() + (s == m.idxCurrPl && m.players[size_t(s)]->pescaOK ? 0u : 0u) >= 13u, in) << s;
        }
        // the next hand is begun by the seat after the one that began the last, skipping those out
        EXPECT_TRUE(std::find(c.in.begin(), c.in.end(), m.idxInitPl) != c.in.end());
        // the turn goes round the seats in play only: twice round, or to the hand's end
        std::vector<int> turns;
        int last = -1;
        f.driver->runUntil([&] {
            if (m.idxCurrPl != last && m.idxCurrPl >= 0) turns.push_back(last = m.idxCurrPl);
            return m.mgrMessage->panelShown() || turns.size() > 2 * c.in.size();
        }, 3600);
        ASSERT_GE(turns.size(), 2u);
        for (size_t k = 1; k < turns.size(); ++k) {
            const auto at = std::find(c.in.begin(), c.in.end(), turns[k - 1]) - c.in.begin();
            EXPECT_EQ(turns[k], c.in[size_t(at + 1) % c.in.size()]) << "turn " << k;
        }
    }
}

TEST(MatchScene, EachHandScoresThePointsLeftAndTheNextSeatBegins) {
    MatchFixture f;
    MgrGame& m = f.start(4, sheetOf(4, {}, {}));
    for (int hand = 1; hand <= 2 && !m.matchEnded(); ++hand) {
        SCOPED_TRACE("hand " + std::to_string(hand));
        const int began = [&] {
            f.finishDeal();
            return m.idxInitPl;
        }();
        ASSERT_TRUE(f.untilPanel());
        const play::MatchSheet& sheet = *m.matchSheet();
        ASSERT_EQ(int(sheet.hands.size()), hand);
        const int closer = sheet.closer.back();
        for (int s = 0; s < 4; ++s) {
            int left = 0;
            for (const Card* c : f.hand(s)) left += play::cardPoints(*c);
            const int expected = s == closer ? 0 : sheet.doubled.back() ? 2 * left : left;
            EXPECT_EQ(sheet.hands.back()[size_t(s)], expected) << "seat " << s;
        }
        if (m.matchEnded()) {
            // the person out with others still in: lost, nobody has won yet
            if (play::isOut(sheet, 0) && play::seatsIn(sheet).size() > 1) {
                EXPECT_EQ(m.mgrMessage->panelTexts()[0], "Sei fuori: partita persa");
            }
            break;
        }
        EXPECT_EQ(m.mgrMessage->panelTexts()[0].rfind("Mano " + std::to_string(hand) + ":", 0), 0u) << m.mgrMessage->panelTexts()[0];
        f.messages().closeStatistics();  // "Prossima mano"
        f.finishDeal(60);
        EXPECT_EQ(m.idxInitPl, play::nextFirstSeat(*m.matchSheet(), began));
    }
    // one match started, no single hand counted
    EXPECT_EQ(MgrDbFile::getStatistiche(f.files, MgrDbFile::typeFor(4, true), 1), 1);
    EXPECT_EQ(MgrDbFile::getStatistiche(f.files, 4, 1), 0);
}

TEST(MatchScene, TheMatchEndsWithThePersonOutOrTheLastSeatLeft) {
    MatchFixture f;
    // the person at 100: any points left put them out; north at 90
    MgrGame& m = f.start(2, sheetOf(2, {{100, 0, 90, 0}}, {-1}));
    for (int hand = 0; hand < 20; ++hand) {
        ASSERT_TRUE(f.untilPanel());
        if (m.matchEnded()) break;
        f.messages().closeStatistics();
        f.finishDeal(60);
    }
    ASSERT_TRUE(m.matchEnded());
    const play::MatchSheet sheet = *m.matchSheet();
    const auto texts = m.mgrMessage->panelTexts();
    const int kind = MgrDbFile::typeFor(2, true);
    if (play::isOut(sheet, 0)) {
        // with two, the person out leaves north the winner
        EXPECT_EQ(texts[0], "Partita a punti: vince " + seatLabel(&m, 2));
        EXPECT_EQ(MgrDbFile::getStatistiche(f.files, kind, 3), 1);  // lost
    } else {
        EXPECT_EQ(play::matchWinner(sheet), 0);
        EXPECT_EQ(texts[0], "Partita a punti: hai vinto!");
        EXPECT_EQ(MgrDbFile::getStatistiche(f.files, kind, 2), 1);  // won
    }
    EXPECT_EQ(f.engine->scene()->find("btnRigioca")->activeSelf(), false);
    f.messages().closeStatistics();  // "Nuova partita a punti"
    f.finishDeal(60);
    ASSERT_NE(m.matchSheet(), nullptr);
    EXPECT_TRUE(m.matchSheet()->hands.empty());
    EXPECT_FALSE(m.matchEnded());
}

TEST(MatchScene, AMatchLeftMidHandResumesWithItsSheetAndRules) {
    const play::MatchSheet sheet = sheetOf(4, {{20, 120, 0, 30}, {0, 0, 45, 12}}, {2, 0});
    const play::HouseRules rules = play::fromMask(2 | 4);
    SavedGame saved;
    {
        MatchFixture f;
        MgrGame& m = f.start(4, sheet, rules);
        f.finishDeal();
        f.advance(20);
        ASSERT_TRUE(m.captureSave(saved));
        EXPECT_EQ(saved.match, sheet);
        EXPECT_EQ(saved.houseRules, 6);
        std::string why;
        const auto back = SaveGame::fromLines(SaveGame::toLines(saved), why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(*back, saved);
    }
    MatchFixture g;
    ASSERT_TRUE(SaveGame::write(g.files, saved));
    g.prefs.setInt("matchMode", 0);  // the settings now ask for single hands: the save's match wins
    g.engine->state<GameRequests>().resume = true;
    MgrGame& m = g.openGame(4);
    ASSERT_NE(m.matchSheet(), nullptr);
    EXPECT_EQ(*m.matchSheet(), sheet);
    EXPECT_EQ(m.houseRules(), rules);
    EXPECT_TRUE(g.hand(1).empty());
    EXPECT_TRUE(m.hasPosition());
    EXPECT_EQ(m.position().seatsOut, 1u << 1);
    EXPECT_EQ(m.position().rules, rules);
}

TEST(MatchScene, RigiocaTakesTheHandOffTheSheetAndDealsItAgain) {
    MatchFixture f;
    MgrGame& m = f.start(3, sheetOf(3, {{10, 20, 0, 0}}, {3}));
    f.finishDeal();
    const int deal = m.dealNumber, began = m.idxInitPl;
    ASSERT_TRUE(f.untilPanel());
    ASSERT_EQ(m.matchSheet()->hands.size(), 2u);
    if (m.matchEnded()) GTEST_SKIP() << "the hand ended the match";
    f.messages().replayDeal();
    f.finishDeal(60);
    EXPECT_EQ(m.matchSheet()->hands.size(), 1u);
    EXPECT_EQ(m.dealNumber, deal);
    EXPECT_EQ(m.idxInitPl, began);
    EXPECT_EQ(MgrDbFile::getStatistiche(f.files, MgrDbFile::typeFor(3, true), 1), 1);
}

TEST(MatchScene, AMatchLeftBetweenHandsResumesWithTheNextHand) {
    const play::MatchSheet sheet = sheetOf(3, {{10, 20, 0, 0}}, {3});
    play::MatchSheet after;
    int began = -1;
    {
        MatchFixture f;
        MgrGame& m = f.start(3, sheet);
        f.finishDeal();
        began = m.idxInitPl;
        ASSERT_TRUE(f.untilPanel());
        after = *m.matchSheet();
        if (m.matchEnded()) {
            // nothing to resume: the save is gone
            EXPECT_FALSE(SaveGame::exists(f.files));
            return;
        }
        const auto saved = SaveGame::load(f.files);
        ASSERT_TRUE(saved);
        EXPECT_TRUE(saved->betweenHands);
        EXPECT_EQ(saved->match, after);
        EXPECT_EQ(SaveGame::summary(*saved), "3 giocatori - partita a 101 punti - mano 3");
        SavedGame copy = *saved;
        std::string why;
        const auto back = SaveGame::fromLines(SaveGame::toLines(copy), why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(*back, copy);
        // a save between hands with a card in it does not read
        copy.pile = {5};
        EXPECT_NE(SaveGame::check(copy), "");
    }
    // a new scene, its folder holding the match between hands as the game writes it
    MatchFixture g;
    SavedGame between;
    between.numeroPl = 3;
    between.idxInitPl = began;
    between.idxCurrPl = began;
    between.dealNumber = 1;
    between.houseRules = 15;
    between.match = after;
    between.betweenHands = true;
    ASSERT_TRUE(SaveGame::write(g.files, between));
    g.engine->state<GameRequests>().resume = true;
    MgrGame& m = g.openGame(3);
    ASSERT_NE(m.matchSheet(), nullptr);
    EXPECT_EQ(*m.matchSheet(), after);
    g.finishDeal(60);
    EXPECT_EQ(m.idxInitPl, play::nextFirstSeat(after, began));
    for (int s : {0, 1, 3})
        if (m.seatInPlay(s)) {
            EXPECT_GE(g.hand(s).size(), 13u) << s;
        }
    EXPECT_EQ(MgrDbFile::getStatistiche(g.files, MgrDbFile::typeFor(3, true), 1), 0);  // not counted again
}
