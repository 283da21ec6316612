// Plays the game scene headless, holds one of the person's cards until it drags, carries it along
// the row and saves the frame drawn mid-drag; then prints the scene's state. For looking at a drag
// without a display:
//
//   scala40-drag-shot --players 4 --seed 3 --out drag.png [--screen-width 1920 --screen-height 1080]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.hpp"
#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "game/MgrGame.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/sdl/SdlFrontEnd.hpp"
#include "players/Giocatore.hpp"

int main(int argc, char** argv) {
    Options o;
    o.headless = true;
    o.scene = "Game";
    o.players = 2;
    std::string out = "drag.png";
    int card = 2;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--players") o.players = std::atoi(v.c_str()) == 4 ? 4 : 2;
        else if (a == "--seed") o.seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (a == "--out") out = v;
        else if (a == "--card") card = std::atoi(v.c_str());
        else if (a == "--screen-width") o.screenWidth = std::atoi(v.c_str());
        else if (a == "--screen-height") o.screenHeight = std::atoi(v.c_str());
        else {
            std::fprintf(stderr, "opzione sconosciuta: %s\n", a.c_str());
            return 2;
        }
    }
    // never the person's own settings
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("scala40-drag-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    o.dataDir = dir.string();

    App app(o);
    std::string error;
    if (!app.init(error)) {
        std::fprintf(stderr, "scala40-drag-shot: %s\n", error.c_str());
        return 1;
    }
    app.openFirstScene();
    Engine& e = app.engine();
    HeadlessBackend h(e, App::kHeadlessFrame);
    h.runFor(*o.players == 4 ? 35.0 : 19.5);

    MgrGame* m = e.scene()->find("MgrGame")->getComponent<MgrGame>();
    const std::vector<Card*>& hand = m->players[0]->myDeck->myDeck;
    Card* c = hand.at(size_t(card));
    const Vec2 from = c->myObj->worldPosition().xy();
    e.press(*c->myObj);
    h.runFor(0.4);
    // along the row and a little above it, as a hand would carry it
    const Vec2 to{hand.back()->xPosition() - 2.1f, from.y + 1.0f};
    for (int i = 1; i <= 20; ++i) {
        const float f = float(i) / 20;
        e.moveTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        h.step();
    }
    const bool ok = saveScreenshot(app, out, error);
    std::printf("%s\n", app.dumpState().c_str());
    e.releaseAt(to);
    h.runFor(0.1);
    std::printf("%s\n", app.dumpState().c_str());
    std::filesystem::remove_all(dir);
    if (!ok) {
        std::fprintf(stderr, "scala40-drag-shot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
