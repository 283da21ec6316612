// The question before a game under way is left: the home button, Escape, the window's close.

#include <gtest/gtest.h>

#include "game/GameFixture.hpp"
#include "platform/Keys.hpp"
#include "platform/Scene.hpp"
#include "ui/AbandonGuard.hpp"
#include "ui/HandsShown.hpp"

namespace {

struct GuardFixture : GameFixture {
    GuardFixture() {
        engine->registerScene("MainMenu", [](Scene&) {});
    }
    AbandonGuard& guard() { return *abandonGuardOf(&scene()); }
    void key(const char* name) {
        engine->input().keyDown(*keyFromName(name));
        frames(1);
    }
    void click(const char* name) {
        GameObject* o = scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        tap(*o);
    }
};

}  // namespace

TEST(AbandonGuard, EachWayOutAsksWhileAGameIsUnderWay) {
    GuardFixture f;
    f.openGame(2);
    f.finishDeal();
    f.waitTurn();
    GameObject* note = f.scene().find("lblAbbandonaSalvata");
    ASSERT_NE(note, nullptr);

    // Escape asks; Escape again is "No"
    f.key("Escape");
    ASSERT_TRUE(f.guard().shown());
    EXPECT_EQ(note->activeInHierarchy(), true) << "the turn's start saved the game";
    f.key("p");
    EXPECT_FALSE(f.person().pescaOK) << "the question takes the keys";
    f.key("Escape");
    EXPECT_FALSE(f.guard().shown());
    EXPECT_EQ(f.engine->sceneName(), "Game");

    // the home button asks; "No" stays
    f.click("BtnHome");
    ASSERT_TRUE(f.guard().shown());
    f.click("BtnAbbandonaNo");
    EXPECT_FALSE(f.guard().shown());
    EXPECT_EQ(f.engine->sceneName(), "Game");

    // the window's close asks and keeps the program; a second close while asked ends it
    ASSERT_TRUE(f.engine->quitGuard);
    EXPECT_FALSE(f.engine->quitGuard());
    EXPECT_TRUE(f.guard().shown());
    EXPECT_FALSE(f.engine->quitRequested());
    EXPECT_TRUE(f.engine->quitGuard());
    f.click("BtnAbbandonaSi");
    EXPECT_TRUE(f.engine->quitRequested());
}

TEST(AbandonGuard, HomeWithoutAQuestionOnceTheGameIsOverAndYesLeaves) {
    {
        GuardFixture f;
        f.openGame(2);
        f.finishDeal();
        // Enter is "Sì"
        f.key("Escape");
        ASSERT_TRUE(f.guard().shown());
        f.key("Return");
        f.frames(2);
        EXPECT_EQ(f.engine->sceneName(), "MainMenu");
        EXPECT_TRUE(!f.engine->quitGuard || f.engine->quitGuard()) << "no guard on the menu";
    }
    {
        // the end-of-game panel is no game under way
        GuardFixture f;
        MgrGame& m = f.openGame(2);
        f.finishDeal();
        // as when the stock runs out
        m.gameStarted = false;
        showHandsThenPanel(m, -1);
        m.idxCurrPl = -1;
        f.advance(3);
        ASSERT_TRUE(f.messages().panelShown());
        EXPECT_FALSE(f.guard().gameInProgress());
        // the panel covers the home button; the way out is taken without a question
        bool left = false;
        f.guard().ask([&] { left = true; });
        EXPECT_TRUE(left);
        EXPECT_FALSE(f.guard().shown());
        EXPECT_TRUE(f.engine->quitGuard());
    }
}
