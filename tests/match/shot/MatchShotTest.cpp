// Pictures of a match through the program's own off-screen renderer, for looking at: a seat out,
// the end-of-hand panel with the hand's points and the totals, the match won.
// SCALA40_SHOT_DIR=DIR keeps them in DIR.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/App.hpp"
#include "game/MgrGame.hpp"
#include "platform/Engine.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "platform/sdl/SdlFrontEnd.hpp"
#include "platform_services/TempDir.hpp"
#include "players/Giocatore.hpp"
#include "ui/MgrMessage.hpp"
#include "ui/SeatPlates.hpp"

namespace {

struct MatchTable {
    TempDir dir;
    std::unique_ptr<App> app;
    MgrGame* mgr = nullptr;

    MatchTable(int width, int height, int players) {
        Options o;
        o.headless = true;
        o.scene = "Game";
        o.players = players;
        o.seed = 3;
        o.screenWidth = width;
        o.screenHeight = height;
        o.dataDir = dir.path;
        app = std::make_unique<App>(o);
        std::string error;
        if (!app->init(error)) return;
        app->engine().prefs().setInt("matchMode", 1);
        app->engine().prefs().setInt("matchLimit", 101);
        app->engine().prefs().setInt("gameSpeed", 2);
        app->openFirstScene();
        GameObject* g = app->engine().scene()->find("MgrGame");
        mgr = g ? g->getComponent<MgrGame>() : nullptr;
    }
    Engine& engine() { return app->engine(); }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += App::kHeadlessFrame) engine().frame(App::kHeadlessFrame);
    }
    // the hand dealt again under the sheet given, every seat the computer's
    void restart(const play::MatchSheet& sheet) {
        mgr->resetMano();
        mgr->setMatch(sheet, play::kFederationRules);
        for (Giocatore* p : mgr->players) p->setAutomatic(true);
        mgr->distribCard();
    }
    bool runUntilPanel(double cap) {
        for (double t = 0; t < cap; t += App::kHeadlessFrame) {
            engine().frame(App::kHeadlessFrame);
            if (mgr->mgrMessage->panelShown()) return true;
        }
        return false;
    }
};

play::MatchSheet sheetOf(int players, std::vector<std::vector<int>> hands, std::vector<int> closers) {
    play::MatchSheet m;
    m.players = players;
    for (size_t h = 0; h < hands.size(); ++h) play::addHand(m, hands[h], closers[h], false);
    return m;
}

}  // namespace

TEST(MatchShot, ASeatOutTheHandsPanelAndTheMatchWon) {
    const char* keep = std::getenv("SCALA40_SHOT_DIR");
    const std::pair<int, int> screens[] = {{1280, 720}, {1920, 1080}};
    for (auto [w, h] : screens) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        MatchTable t(w, h, 4);
        ASSERT_NE(t.mgr, nullptr);
        const std::string out = keep ? std::string(keep) : t.dir.path;
        std::string error;

        // west out after the third hand; the others close to the limit
        t.restart(sheetOf(4, {{30, 0, 40, 20}, {25, 50, 0, 30}, {0, 60, 35, 12}}, {1, 2, 0}));
        ASSERT_TRUE(play::isOut(*t.mgr->matchSheet(), 1));
        t.run(40);
        EXPECT_TRUE(t.mgr->players[1]->myDeck == nullptr || t.mgr->hasPosition());
        EXPECT_TRUE(saveScreenshot(*t.app, out + "/match-seat-out-" + size + ".png", error)) << error;
        ASSERT_TRUE(t.runUntilPanel(3000));
        t.run(1);
        EXPECT_TRUE(saveScreenshot(*t.app, out + "/match-hand-panel-" + size + ".png", error)) << error;

        // two seats left, both at 100: this hand ends the match
        t.mgr->mgrMessage->panelStatistiche->setActive(false);
        t.restart(sheetOf(4, {{70, 0, 60, 120}, {30, 50, 40, 0}, {0, 60, 0, 0}}, {1, -1, 2}));
        ASSERT_TRUE(t.runUntilPanel(3000));
        t.run(1);
        EXPECT_TRUE(t.mgr->matchEnded());
        EXPECT_TRUE(saveScreenshot(*t.app, out + "/match-won-" + size + ".png", error)) << error;
    }
}
