/*
 * Builds a small engine that tests drive by hand. The constructor gives the engine pointers to the
 * services held beside it, loads the empty "Test" scene, then hands the engine to a headless
 * driver. Tests add objects through scene() and move time with frames() or advance().
 */
#pragma once

#include <memory>

#include "platform/Assets.hpp"
#include "platform/DataFiles.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "play/Random.hpp"
#include "platform/headless/HeadlessBackend.hpp"

// An engine on the virtual clock with in-memory services; pictures are plain 1 x 1.5 unit cards.
struct EngineFixture {
    static constexpr double kFrame = 1.0 / 60.0;

    Log log;
    Random random{42};
    MemoryPrefs prefs;
    RecordingAudio audio;
    CountingHaptics haptics;
    // An empty sheet for "missing" leads to the fallback sprite. Other paths give one picture
    // sized by ppu: at 100 it is 100 x 150 pixels.
    Assets assets{[](std::string_view path, float ppu) {
                      std::vector<Picture> v;
                      if (path == "missing") return v;
                      Picture p;
                      p.width = int(1.0f * ppu);
                      p.height = int(1.5f * ppu);
                      p.pixelsPerUnit = ppu;
                      v.push_back(p);
                      return v;
                  },
                  &log};
    // Members are destroyed in reverse order, so the driver goes before the engine, and the engine
    // before the services it points to.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessBackend> driver;

    explicit EngineFixture(int w = 1280, int h = 720) {
        EngineServices s;
        s.assets = &assets;
        s.prefs = &prefs;
        s.log = &log;
        s.random = &random;
        s.audio = &audio;
        s.haptics = &haptics;
        ScreenInfo screen{w, w, h};
        engine = std::make_unique<Engine>(s, screen);
        engine->registerScene("Test", [](Scene&) {});
        engine->registerScene("Other", [](Scene&) {});
        engine->loadScene("Test");
        driver = std::make_unique<HeadlessBackend>(*engine, kFrame);
    }
    Scene& scene() { return *engine->scene(); }
    void frames(int n) { driver->step(n); }
    // runs frames until the virtual clock has advanced by at least `seconds`
    void advance(double seconds) { driver->runFor(seconds); }
};
