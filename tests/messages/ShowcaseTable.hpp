#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "platform/Canvas.hpp"
#include "platform_services/TempDir.hpp"
#include "ui/MgrMessage.hpp"

// The program's mid-game table (the showcase scene, four players) at a given window size, with the
// game's pictures, the messages and the panel built over it; settings and statistics in a folder of
// its own.
struct ShowcaseTable {
    TempDir dir;
    std::unique_ptr<App> app;
    MgrMessage* m = nullptr;

    // currentResolution: the display's width, which picks the 1280-pixel layout when it is 1280
    ShowcaseTable(int width, int height) {
        Options o;
        o.headless = true;
        o.showcase = true;
        o.seed = 1;
        o.screenWidth = width;
        o.screenHeight = height;
        o.dataDir = dir.path;
        app = std::make_unique<App>(o);
        std::string error;
        if (!app->init(error)) return;
        app->openFirstScene();
        m = buildMessages(*app->engine().scene(), nullptr);
        app->engine().frame(App::kHeadlessFrame);  // the showcase's followers take their places
    }
    Engine& engine() { return app->engine(); }

    // the screen rectangles of every card on the table and in the hands
    std::vector<Canvas::Rect> cards() {
        std::vector<Canvas::Rect> out;
        const Camera& cam = engine().camera();
        const float ppu = cam.pixelsPerUnit();
        engine().scene()->forEachLive([&](GameObject& o) {
            if (!o.sprite || o.ui || !o.activeInHierarchy()) return;
            const std::string& p = o.sprite->path;
            if (!p.starts_with("Png/cards") && !p.starts_with("Png/jolly") && !p.starts_with("Png/retro") &&
                !p.starts_with("Deck/"))  // a system deck's card
                return;
            const Vec2 s = o.worldScale();
            float w = o.sprite->worldWidth * s.x * ppu, h = o.sprite->worldHeight * s.y * ppu;
            const int turn = int(std::lround(o.worldRotation())) % 180;
            if (turn == 90 || turn == -90) std::swap(w, h);
            const Vec2 c = cam.worldToScreen(o.worldPosition().xy());
            out.push_back({c.x - w / 2, c.y - h / 2, w, h});
        });
        return out;
    }
};

inline bool overlap(const Canvas::Rect& a, const Canvas::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
