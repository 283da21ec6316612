#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "deck/UtilGame.hpp"
#include "game/GameScene.hpp"
#include "game/MgrGame.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "play/Random.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "players/Giocatore.hpp"

// An engine on the virtual clock with in-memory services and stand-in pictures the size of the
// game's cards (1.34 x 1.84 world units); sheets hold as many pictures as the game's do.
struct CardsFixture {
    static constexpr double kFrame = 1.0 / 60.0;

    Log log;
    Random random;
    MemoryPrefs prefs;
    RecordingAudio audio;
    CountingHaptics haptics;
    Assets assets{[](std::string_view path, float ppu) {
                      std::vector<Picture> v;
                      size_t n = 1;
                      if (path == "Png/cards" || path == "Png/cards_big") n = 52;
                      else if (path.starts_with("Png/jolly_") || path.starts_with("Png/retro_")) n = 2;
                      else if (path == "Png/tavolo") n = 4;
                      else if (path == "Png/") n = 0;
                      for (size_t i = 0; i < n; ++i) {
                          Picture p;
                          p.width = int(1.34f * ppu);
                          p.height = int(1.84f * ppu);
                          p.pixelsPerUnit = ppu;
                          v.push_back(p);
                      }
                      return v;
                  },
                  &log};
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessBackend> driver;

    // currentResolutionWidth = window width, as on a desktop whose window fills the screen
    // files: where the statistics go; none, and the game counts nothing
    explicit CardsFixture(int width = 1920, int height = 1080, std::uint64_t seed = 7, DataFiles* files = nullptr)
        : random(seed) {
        EngineServices s;
        s.files = files;
        s.assets = &assets;
        s.prefs = &prefs;
        s.log = &log;
        s.random = &random;
        s.audio = &audio;
        s.haptics = &haptics;
        engine = std::make_unique<Engine>(s, ScreenInfo{width, width, height});
        engine->registerScene("Test", [](Scene&) {});
        engine->registerScene("Game", buildGameScene);
        driver = std::make_unique<HeadlessBackend>(*engine, kFrame);
        // in a game scene every frame ends with the consistency check, whatever the build
        driver->setGuard([] { return !::testing::Test::HasFatalFailure(); });
        driver->setAfterFrame([this] { checkGame(); });
        // what the menu writes on a fresh installation
        prefs.setInt("audioState", 1);
        prefs.setInt("vibrateState", 1);
        prefs.setString("cardSize", "cards");
        prefs.setInt("selectedTableColor", 0);
        prefs.setInt("selectedCardsColor", 0);
        prefs.setInt("numPlayer", 2);
    }

    Scene& scene() { return *engine->scene(); }

    // ---- a bare scene for cards and hands ----

    void openBare() { engine->loadScene("Test"); }

    DeckPl* makeHand(float x, float y, int orient) {
        GameObject* o = scene().create("hand");
        DeckPl* h = o->addComponent<DeckPl>();
        h->intDeck(x, y, orient);
        return h;
    }

    // a card object as the game's template makes it
    Card* makeCard(int code, bool faceUp = true, GameObject* parent = nullptr, MgrGame* mgr = nullptr) {
        GameObject* o = scene().create("Card", parent);
        o->pressable = true;
        Card* c = o->addComponent<Card>();
        c->myObj = o;
        c->myBck = scene().create("bck", o);
        c->bckEvi = assets.load("Png/evidenza", 0);
        c->soundCard = "card";
        c->initCard(10, UtilGame::getRealValCard(code), UtilGame::getSemeCard(code), UtilGame::getDorsoCard(code), 1.0f,
                    1, faceUp, faceUp, mgr);
        return c;
    }

    // ---- the game scene ----

    MgrGame& openGame(int players) {
        prefs.setInt("numPlayer", players);
        engine->loadScene("Game");
        return mgr();
    }
    MgrGame& mgr() { return *scene().find("MgrGame")->getComponent<MgrGame>(); }

    // Runs whole frames until the clock has advanced by `seconds`, each checked (see the constructor).
    void advance(double seconds) { driver->runFor(seconds); }
    void frames(int n) { driver->step(n); }
    void checkGame() {
        if (engine->sceneName() != "Game") return;
        const std::vector<std::string> bad = mgr().chkConsistency();
        ASSERT_TRUE(bad.empty()) << "at " << engine->time() << " s: " << bad.front();
    }
    // frames until the current deal has ended (gameStarted), at most `limit` seconds
    void finishDeal(double limit = 40) {
        driver->runUntil([this] { return mgr().gameStarted; }, limit);
        ASSERT_TRUE(mgr().gameStarted);
    }
};
