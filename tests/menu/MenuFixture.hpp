#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/TestAds.hpp"
#include "game/GameScene.hpp"
#include "game/MgrGame.hpp"
#include "platform/Assets.hpp"
#include "platform/Browser.hpp"
#include "platform/DataFiles.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "play/Random.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "ui/MainMenuScene.hpp"

// Keeps what would have been started instead of starting it.
struct RecordingLauncher : ProcessLauncher {
    std::vector<std::vector<std::string>> launched;
    bool fails = false;  // as when no browser can be started
    bool launch(const std::vector<std::string>& argv) override {
        launched.push_back(argv);
        return !fails;
    }
};

// The two scenes of the game on the virtual clock, with in-memory settings on a fresh installation,
// a recording browser, the test advert network, and stand-in pictures: sheets hold as many pictures
// as the game's do, cards the size of the game's (1.34 x 1.84 world units).
struct MenuFixture {
    static constexpr double kFrame = 1.0 / 60.0;

    Log log;
    Random random{11};
    MemoryPrefs prefs;
    RecordingAudio audio;
    CountingHaptics haptics;
    RecordingLauncher launcher;
    Browser browser{launcher, log};
    TestAdsSdk ads;
    Assets assets{[](std::string_view path, float ppu) {
                      size_t n = 1;
                      if (path == "Png/cards" || path == "Png/cards_big" || path == "Png/ui/cards_big") n = 52;
                      else if (path.find("tavolo") != path.npos || path.find("logo_mini") != path.npos) n = 4;
                      else if (path.find("jolly_") != path.npos || path.find("retro_") != path.npos) n = 2;
                      else if (path == "Png/suono" || path == "Png/vibrazione" || path == "Png/ordinamento" ||
                               path == "Png/dimensione")
                          n = 2;
                      else if (path == "Png/icone") n = 9;
                      else if (path == "Png/pannelli") n = 10;
                      else if (path == "Png/bottoni") n = 3;
                      std::vector<Picture> v(n);
                      for (Picture& p : v) {
                          p.width = int(1.34f * ppu);
                          p.height = int(1.84f * ppu);
                          p.pixelsPerUnit = ppu;
                      }
                      return v;
                  },
                  &log};
    DataFiles* files = nullptr;  // none unless a test gives a folder: no statistics, no save
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessBackend> driver;

    explicit MenuFixture(int width = 1920, int height = 1080, int resolutionWidth = 0) { build(width, height, resolutionWidth); }

    void build(int width, int height, int resolutionWidth = 0) {
        driver.reset();
        engine.reset();
        EngineServices s;
        s.assets = &assets;
        s.prefs = &prefs;
        s.log = &log;
        s.random = &random;
        s.audio = &audio;
        s.haptics = &haptics;
        s.browser = &browser;
        s.ads = &ads;
        s.files = files;
        engine = std::make_unique<Engine>(s, ScreenInfo{resolutionWidth ? resolutionWidth : width, width, height});
        engine->registerScene("MainMenu", buildMainMenuScene);
        engine->registerScene("Game", buildGameScene);
        driver = std::make_unique<HeadlessBackend>(*engine, kFrame);
        driver->setGuard([] { return !::testing::Test::HasFatalFailure(); });
    }

    Scene& scene() { return *engine->scene(); }
    GameObject& find(const std::string& name) {
        GameObject* o = scene().find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    bool shown(const std::string& name) {
        GameObject* o = scene().find(name);
        return o && o->activeInHierarchy();
    }
    // the menu as the person sees it: started, its first frame run
    void openMenu() {
        engine->loadScene("MainMenu");
        driver->step();
    }
    // a press and release on an interface element, through the pointer
    void click(const std::string& name) { driver->tap(find(name)); }
    MgrGame& mgr() { return *scene().find("MgrGame")->getComponent<MgrGame>(); }
    void finishDeal(double limit = 60) {
        driver->runUntil([this] { return mgr().gameStarted; }, limit);
        ASSERT_TRUE(mgr().gameStarted);
    }
};
