#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "platform/Assets.hpp"
#include "platform/DataFiles.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "play/Random.hpp"
#include "platform_services/TempDir.hpp"
#include "ui/MgrMessage.hpp"

// An engine on the virtual clock with in-memory settings, recorded sounds and a statistics folder of
// its own, and a scene holding only the messages and the panel (no game manager behind them).
struct MessagesFixture {
    static constexpr double kFrame = 1.0 / 60.0;

    TempDir dir;
    Log log;
    Random random{3};
    MemoryPrefs prefs;
    RecordingAudio audio;
    CountingHaptics haptics;
    DataFiles files{dir / "files", log};
    Assets assets{[](std::string_view, float ppu) {
                      Picture p;
                      p.width = int(2 * ppu);
                      p.height = int(ppu);
                      p.pixelsPerUnit = ppu;
                      return std::vector<Picture>(3, p);
                  },
                  &log};
    std::unique_ptr<Engine> engine;
    MgrMessage* m = nullptr;

    MessagesFixture() {
        EngineServices s;
        s.assets = &assets;
        s.prefs = &prefs;
        s.files = &files;
        s.log = &log;
        s.random = &random;
        s.audio = &audio;
        s.haptics = &haptics;
        engine = std::make_unique<Engine>(s, ScreenInfo{1280, 1280, 720});
        engine->registerScene("Game", [this](Scene& scene) { m = buildMessages(scene, nullptr); });
        prefs.setInt("audioState", 1);
        engine->loadScene("Game");
    }

    Scene& scene() { return *engine->scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(kFrame);
    }
    // a statistics file written by hand, beside the data folder as the game keeps them
    void putStats(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    int sounds(const std::string& clip) const {
        int n = 0;
        for (const auto& [c, volume] : audio.played) n += c == clip && volume == 1.0f;
        return n;
    }
    Vec2 boxSize() const { return m->txtMessageBox->ui->size; }
};
