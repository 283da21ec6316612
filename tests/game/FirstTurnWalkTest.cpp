// The guided first turn: the question only in a first game, each step following the person's real
// first turn in two and in four players, the ways it ends, and that it never takes a move's place.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ScriptRunner.hpp"
#include "art/TextMeasure.hpp"
#include "game/GameFixture.hpp"
#include "game/GameRequests.hpp"
#include "menu/MenuFixture.hpp"
#include "play/DealNumber.hpp"
#include "players/Giocatore.hpp"
#include "ui/AbandonGuard.hpp"
#include "ui/FirstTurnWalk.hpp"
#include "ui/Settings.hpp"

using walk::Step;

TEST(WalkSteps, EachStepFollowsTheTurnsState) {
    struct Row {
        const char* what;
        walk::Facts f;
        Step before, expected;
    };
    // turns, personTurn, drawn, opened, canOpen, fitColumn, over
    const Row rows[] = {
        {"the deal, nobody's turn", {0, false, false, false, false, -1, false}, Step::None, Step::None},
        {"a computer plays first", {0, false, false, false, false, -1, false}, Step::None, Step::None},
        {"the first turn begins", {1, true, false, false, false, -1, false}, Step::None, Step::Draw},
        {"drawn, an opening in hand", {1, true, true, false, true, -1, false}, Step::Draw, Step::Lay},
        {"drawn, no opening in hand", {1, true, true, false, false, -1, false}, Step::Draw, Step::NoOpening},
        {"opened, a card fits column 0", {1, true, true, true, false, 0, false}, Step::Lay, Step::LayOff},
        {"opened, nothing fits", {1, true, true, true, false, -1, false}, Step::LayOff, Step::Throw},
        {"an undone opening goes back to the lay", {1, true, true, false, true, -1, false}, Step::LayOff, Step::Lay},
        {"thrown: the others play", {1, false, true, true, false, -1, false}, Step::Throw, Step::End},
        {"won in the first turn", {1, false, false, true, false, -1, true}, Step::Throw, Step::End},
        {"the last step stays", {2, true, false, true, false, -1, false}, Step::End, Step::End},
        {"too late to begin a walk", {2, true, false, false, false, -1, false}, Step::None, Step::None},
    };
    for (const Row& r : rows) {
        walk::Facts f = r.f;
        f.seatsTurn = f.personTurn;  // a turn the person may play is the seat's in the position
        EXPECT_EQ(walk::stepFor(f, r.before), r.expected) << r.what;
    }

    // the turn given while the last seat's throw still glides: not yet playable, and not past
    walk::Facts given{1, false, false, false, false, -1, false, true};
    EXPECT_EQ(walk::stepFor(given, Step::None), Step::None);
    EXPECT_FALSE(walk::firstTurnPast(given));
    given.seatsTurn = false;
    EXPECT_TRUE(walk::firstTurnPast(given));
}

TEST(WalkSteps, TextsBreakBetweenWordsWithinTheWidth) {
    for (Step s : {Step::Draw, Step::Lay, Step::NoOpening, Step::LayOff, Step::Throw, Step::End}) {
        const std::string text = walk::textOf(s);
        const std::vector<std::string> lines = wrapText(text, 420, 17, false);
        ASSERT_GE(lines.size(), 2u) << text;
        std::string joined;
        for (const std::string& l : lines) {
            EXPECT_LE(art::measureText(l, 17, false).width, 420) << l;
            joined += (joined.empty() ? "" : " ") + l;
        }
        EXPECT_EQ(joined, text);
    }
    // a word wider than the box stands alone rather than being lost
    EXPECT_EQ(wrapText("a Precipitevolissimevolmente b", 60, 17, false),
              (std::vector<std::string>{"a", "Precipitevolissimevolmente", "b"}));
}

// The box goes beside what it points at, on the canvas, clear of what should stay in sight when it can.
TEST(WalkSteps, TheBoxStandsBesideItsTargetClearOfTheRest) {
    struct Row {
        const char* what;
        CalloutBox target;
        std::vector<CalloutBox> clear;
        bool beside;  // false: the places round it are taken, the box stands over the table's middle
    };
    const float W = 1280, H = 720, w = 460, h = 140;
    const Row rows[] = {
        {"open table", {600, 100, 100, 140}, {}, true},
        {"by the right edge", {1180, 200, 90, 130}, {}, true},
        {"a hand above and below", {200, 420, 80, 120}, {{0, 560, 1280, 160}, {0, 0, 1280, 150}}, true},
        {"the line over the hand", {640, 180, 100, 40}, {{420, 230, 460, 32}, {0, 0, 1280, 170}}, true},
        {"a column in the corner, hands and a meld round it",
         {170, 380, 80, 210},
         {{0, 600, 1280, 120}, {0, 0, 150, 720}, {270, 380, 80, 210}, {430, 220, 460, 32}},
         false},
    };
    for (const Row& r : rows) {
        const CalloutBox b = placeCallout(r.target, w, h, W, H, r.clear);
        EXPECT_FALSE(b.meets(r.target)) << r.what;
        for (const CalloutBox& c : r.clear) EXPECT_FALSE(b.meets(c)) << r.what;
        EXPECT_GE(b.x, 0) << r.what;
        EXPECT_GE(b.y, 0) << r.what;
        EXPECT_LE(b.right(), W) << r.what;
        EXPECT_LE(b.top(), H) << r.what;
        // beside it: its nearest edge within a box's size of the target
        const float gapX = std::max({0.0f, b.x - r.target.right(), r.target.x - b.right()});
        const float gapY = std::max({0.0f, b.y - r.target.top(), r.target.y - b.top()});
        if (r.beside) EXPECT_LT(gapX + gapY, h) << r.what;
        else EXPECT_NEAR(b.x + w / 2, W / 2, 1) << r.what;
    }
}

namespace {

// The person begins with an opening (three kings and a low run of quadri, 48 points), the eight of
// quadri to lay off after it and nothing else that goes anywhere.
constexpr const char* kOpeningHand = "deal south Ka Kb Kc 5d 6d 7d 8d 2a 9b Jc 3c Qb 4a\ndeal stock 10c\n";
// no meld of 40 points: the walk says the hand cannot open yet
constexpr const char* kPoorHand = "deal south 2a 4a 6a 8b 10b Qb 3c 5c 9c Jd Kd 7d 4b\ndeal stock 10c\n";

// the first deal number whose first seat is (or is not) the person's
int personBegins(int players, bool person = true) {
    for (int n = 1;; ++n)
        if (DealNumber::valid(n) && (DealNumber::firstSeat(n, players) == 0) == person) return n;
}

struct WalkGame : GameFixture {
    FirstTurnWalk& walk() { return *firstTurnWalkOf(&scene()); }
    void run(const std::string& text) {
        const ScriptResult r = runScript(*driver, text);
        ASSERT_TRUE(r.ok) << "line " << r.line << ": " << r.message << "\n" << text;
    }
    // a game whose first turn is the person's, its cards fixed by the script's deal lines
    void begin(int players, const std::string& deal, bool personFirst = true) {
        engine->state<GameRequests>().deal = personBegins(players, personFirst);
        openGame(players);
        run(deal + "wait turn\nwait 0.2\n");
    }
    std::string step() { return walk::nameOf(walk().step()); }
    bool shown(const char* name) {
        GameObject* o = scene().find(name);
        return o && o->activeInHierarchy();
    }
    int choice() { return prefs.getInt(settings::kFirstTurnWalk); }
    int columnHolding(const std::string& token) {
        for (const auto& [k, col] : mgr().myTable->colAppo)
            for (const Card* c : col)
                if (cardToken(*c) == token) return k;
        return -1;
    }
};

}  // namespace

// Sì, then the turn as a newcomer plays it: draw, lay the opening with "Cala", lay off, throw.
TEST(FirstTurnWalk, EachStepFollowsAScriptedFirstTurnInTwoAndFourPlayers) {
    for (int players : {2, 4}) {
        SCOPED_TRACE(players);
        WalkGame g;
        g.begin(players, kOpeningHand);
        ASSERT_TRUE(g.walk().offerShown());
        EXPECT_EQ(g.step(), "");
        EXPECT_FALSE(g.shown("Guida"));
        g.run("tap ui BtnGuidaSi\nwait 0.2\n");
        EXPECT_FALSE(g.walk().offerShown());
        EXPECT_EQ(g.choice(), int(walk::Choice::Taken));
        EXPECT_EQ(g.step(), "draw");
        EXPECT_TRUE(g.shown("Guida"));
        EXPECT_TRUE(g.shown("GuidaCornice"));
        EXPECT_TRUE(g.shown("BtnGuidaSalta"));

        g.run("tap stock\nwait 1.5\n");
        EXPECT_EQ(g.step(), "lay");
        g.run("tap Ka\ntap Kb\ntap Kc\ntap 5d\ntap 6d\ntap 7d\ntap ui BtnCala\nwait 3\n");
        ASSERT_TRUE(g.person().aperturaOk) << "the opening was laid";
        EXPECT_EQ(g.step(), "layOff");
        const int run = g.columnHolding("7d");
        ASSERT_GE(run, 0);
        g.run("drag 8d col " + std::to_string(run) + "\nwait 2\n");
        EXPECT_EQ(g.columnHolding("8d"), run);
        EXPECT_EQ(g.step(), "throw");
        g.run("tap 2a\ntap ui BtnScarta\nwait 1\n");
        EXPECT_EQ(g.step(), "end");
        EXPECT_FALSE(g.shown("BtnGuidaSalta"));
        EXPECT_TRUE(g.shown("BtnGuidaFine"));
        EXPECT_FALSE(g.shown("GuidaCornice")) << "nothing to press in the last step";
        g.run("tap ui BtnGuidaFine\nwait 0.2\n");
        EXPECT_EQ(g.walk().state(), FirstTurnWalk::State::Ended);
        EXPECT_FALSE(g.shown("Guida"));
        EXPECT_EQ(g.choice(), int(walk::Choice::Taken));
    }
}

// A hand under 40 points: the walk says so and goes on to the throw; the turn's end ends the last
// step once the person's next turn begins.
TEST(FirstTurnWalk, AHandThatCannotOpenIsToldSoAndTheWalkGoesOn) {
    WalkGame g;
    g.begin(2, kPoorHand);
    g.run("tap ui BtnGuidaSi\ntap stock\nwait 1.5\n");
    EXPECT_EQ(g.step(), "noOpening");
    g.run("tap 4b\ntap ui BtnScarta\nwait 1\n");
    EXPECT_EQ(g.step(), "end");
    g.run("wait turn\nwait 0.2\n");
    EXPECT_EQ(g.walk().state(), FirstTurnWalk::State::Ended);
    EXPECT_FALSE(g.shown("Guida"));
}

// "Salta la guida" and Escape end it at any step; while only asked, Escape is still the game's.
TEST(FirstTurnWalk, SaltaAndEscapeEndItTheQuestionTakesNoKey) {
    {
        WalkGame g;
        g.begin(2, kOpeningHand);
        g.run("tap ui BtnGuidaSi\ntap stock\nwait 1.5\n");
        ASSERT_EQ(g.step(), "lay");
        g.run("tap ui BtnGuidaSalta\nwait 0.2\n");
        EXPECT_EQ(g.walk().state(), FirstTurnWalk::State::Ended);
        EXPECT_FALSE(g.shown("Guida"));
        EXPECT_FALSE(g.shown("GuidaCornice"));
    }
    {
        WalkGame g;
        g.begin(2, kOpeningHand);
        g.run("tap ui BtnGuidaSi\nwait 0.2\nkey Escape\nwait 0.2\n");
        EXPECT_EQ(g.walk().state(), FirstTurnWalk::State::Ended);
        EXPECT_FALSE(abandonGuardOf(&g.scene())->shown()) << "Escape ended the walk, not the game";
        // the game's keys go on under it, and the next Escape is the game's again
        g.run("key p\nwait 1.5\nkey Escape\nwait 0.2\n");
        EXPECT_TRUE(g.person().pescaOK);
        EXPECT_TRUE(abandonGuardOf(&g.scene())->shown());
    }
    {
        WalkGame g;
        g.begin(2, kOpeningHand);
        ASSERT_TRUE(g.walk().offerShown());
        g.run("key Escape\nwait 0.2\n");
        EXPECT_TRUE(abandonGuardOf(&g.scene())->shown());
        EXPECT_EQ(g.choice(), 0) << "Escape did not answer the question";
    }
}

// The walk never takes a move's place: under the question and under a step the presses play, and a
// refused move gives the game's own message.
TEST(FirstTurnWalk, MovesAndRefusalsAreTheGamesOwnUnderIt) {
    WalkGame g;
    g.begin(2, kOpeningHand);
    ASSERT_TRUE(g.walk().offerShown());
    g.tapTable();
    EXPECT_EQ(g.message(), "Devi prima pescare");
    g.run("tap ui BtnGuidaSi\nwait 4\n");
    ASSERT_EQ(g.message(), "") << "the first message has gone";
    g.tapTable();
    EXPECT_EQ(g.message(), "Devi prima pescare");
    EXPECT_EQ(g.step(), "draw");
    g.run("tap stock\nwait 1.5\ntap Ka\ntap Kb\ntap table\nwait 0.5\n");
    EXPECT_EQ(g.message(), "Giocata non valida");
    EXPECT_EQ(g.step(), "lay");
}

// The question shows in a first game only, and never again once answered or let pass.
TEST(FirstTurnWalk, OfferedInAFirstGameOnlyAndNeverAgainAfterAnAnswer) {
    struct Row {
        const char* what;
        const char* answer;  // the script's answer, "" none: the first turn played through
        int kept;
    };
    const Row rows[] = {{"Sì", "tap ui BtnGuidaSi\ntap ui BtnGuidaSalta\n", 1},
                        {"No", "tap ui BtnGuidaNo\n", 2},
                        {"unanswered", "", 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        WalkGame g;
        g.begin(2, kPoorHand);
        ASSERT_TRUE(g.walk().offerShown());
        g.run(std::string(r.answer) + "wait 0.2\n");
        if (*r.answer) {
            EXPECT_FALSE(g.walk().offerShown());
        }
        g.run("tap stock\nwait 1.5\ntap 4b\ntap ui BtnScarta\nwait 1\n");
        EXPECT_FALSE(g.walk().offerShown());
        EXPECT_EQ(g.choice(), r.kept);
        // the next game, with the answer kept and also with it forgotten (a game already counted)
        for (bool forget : {false, true}) {
            if (forget) g.prefs.setInt(settings::kFirstTurnWalk, 0);
            g.begin(2, kPoorHand);
            EXPECT_EQ(g.walk().state(), FirstTurnWalk::State::Idle);
            EXPECT_FALSE(g.walk().offerShown());
        }
    }
}

// With the computers first, the person's turn is given while the last throw still glides: the
// question waits for it and does not lapse in between.
TEST(FirstTurnWalk, OfferedWhenTheComputersPlayFirst) {
    for (int players : {2, 4}) {
        SCOPED_TRACE(players);
        WalkGame g;
        g.begin(players, "", false);
        EXPECT_TRUE(g.walk().offerShown());
        EXPECT_EQ(g.walk().state(), FirstTurnWalk::State::Offered);
        g.run("tap ui BtnGuidaSi\nwait 0.2\n");
        EXPECT_EQ(g.step(), "draw");
    }
}

// A resumed game asks nothing, even when nothing is counted yet; a walk asked for again from "Come si
// gioca" starts at the next fresh game's first turn without asking.
TEST(FirstTurnWalk, ResumedGamesAskNothingAskedAgainWalksAtOnce) {
    {
        WalkGame g;
        g.begin(2, kOpeningHand);
        ASSERT_TRUE(g.mgr().saveGame());
        // a save without its game counted: resumed, it still asks nothing
        std::remove(MgrDbFile::pathFor(g.files, "stati2").c_str());
        g.engine->state<GameRequests>().resume = true;
        g.engine->loadScene("Game");
        g.run("wait turn\nwait 0.5\n");
        EXPECT_EQ(g.walk().state(), FirstTurnWalk::State::Idle);
        EXPECT_FALSE(g.walk().offerShown());
    }
    {
        WalkGame g;
        g.prefs.setInt(settings::kFirstTurnWalk, int(walk::Choice::AskedAgain));
        g.begin(4, kOpeningHand);
        EXPECT_FALSE(g.walk().offerShown());
        EXPECT_EQ(g.step(), "draw");
        EXPECT_EQ(g.choice(), int(walk::Choice::Taken));
    }
}

// "Guida del primo turno" on the menu's "Come si gioca" asks for the walk again: the next game walks
// through its first turn without asking, though games have been counted.
TEST(FirstTurnWalk, ComeSiGiocaAsksForItInTheNextGame) {
    MenuFixture f;
    f.prefs.setInt(settings::kFirstTurnWalk, int(walk::Choice::Refused));
    f.openMenu();
    f.click("BtnRegole");
    f.click("BtnGuidaPrimoTurno");
    EXPECT_EQ(f.prefs.getInt(settings::kFirstTurnWalk), int(walk::Choice::AskedAgain));
    EXPECT_EQ(f.find("BtnGuidaPrimoTurno").text->text, "Guida alla prossima partita");
    f.click("BtnChiudiComeSiGioca");
    f.click("BtnPlay");
    f.finishDeal();
    MgrGame& m = f.mgr();
    f.driver->runUntil([&] { return m.personPlays() && !m.players[0]->pescaOK; }, 120);
    f.driver->step(2);
    FirstTurnWalk& w = *firstTurnWalkOf(&f.scene());
    EXPECT_FALSE(w.offerShown());
    EXPECT_EQ(w.step(), Step::Draw);
    EXPECT_EQ(f.prefs.getInt(settings::kFirstTurnWalk), int(walk::Choice::Taken));
}
