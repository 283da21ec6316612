#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/App.hpp"
#include "art/Picture.hpp"
#include "card/Card.hpp"
#include "cards/CardsFixture.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DeckPl.hpp"
#include "platform/Assets.hpp"
#include "platform/DrawList.hpp"
#include "platform/sdl/FrameGate.hpp"
#include "players/Giocatore.hpp"
#include "table/MyTable.hpp"

namespace {

const int kSizes[][2] = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}, {2560, 1440}};

// a screen box, origin bottom-left
struct Box {
    float x0, y0, x1, y1;
    bool contains(const Box& b) const { return b.x0 >= x0 && b.y0 >= y0 && b.x1 <= x1 && b.y1 <= y1; }
};

Box screenBox(Engine& e, GameObject& o) {
    const Vec2 c = e.camera().worldToScreen(o.worldPosition().xy());
    const Vec2 s = o.worldScale();
    const float ppu = e.camera().pixelsPerUnit();
    float w = o.sprite->worldWidth * s.x * ppu / 2, h = o.sprite->worldHeight * s.y * ppu / 2;
    if (int(std::lround(o.worldRotation() / 90)) % 2) std::swap(w, h);
    return {c.x - w, c.y - h, c.x + w, c.y + h};
}

std::vector<Box> handBoxes(CardsFixture& f, int seat) {
    std::vector<Box> out;
    for (Card* c : f.mgr().players[size_t(seat)]->myDeck->myDeck) out.push_back(screenBox(*f.engine, *c->myObj));
    return out;
}

struct Deal : CardsFixture {
    Deal(int w, int h) : CardsFixture(w, h) {
        openGame(4);
        finishDeal();
        frames(1);
    }
};

}  // namespace

// ---- fitting the table to the window ----

// A four-player deal at every size: every hand card whole in the window with some air at the edge,
// and neither the band under the person's row nor the one over the north hand more than a few
// percent of the height. At 4:3 the table is narrower than the window is tall, so the hands have
// to move apart for that; a window resized in mid-game takes the same places.
TEST(WindowFit, EveryHandWholeAndNoEmptyBandAtEverySize) {
    auto check = [](CardsFixture& f, int w, int h) {
        const Box window{0, 0, float(w), float(h)};
        float lowest = float(h), highest = 0;
        for (int seat = 0; seat < 4; ++seat)
            for (const Box& b : handBoxes(f, seat)) {
                EXPECT_TRUE(window.contains(b)) << "seat " << seat;
                // some air: at least half a percent of the window at every edge
                EXPECT_GE(std::min(b.x0, b.y0), 0.005f * float(std::min(w, h))) << "seat " << seat;
                EXPECT_LE(b.x1, float(w) * 0.995f) << "seat " << seat;
                EXPECT_LE(b.y1, float(h) * 0.995f) << "seat " << seat;
                lowest = std::min(lowest, b.y0);
                highest = std::max(highest, b.y1);
            }
        EXPECT_LE(lowest, 0.05f * float(h)) << "felt under the person's row";
        EXPECT_GE(highest, 0.95f * float(h)) << "felt over the north hand";
    };
    for (auto [w, h] : kSizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Deal f(w, h);
        check(f, w, h);
    }
    // resized from 16:9 to 4:3 and back with the cards dealt
    Deal f(1920, 1080);
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
        SCOPED_TRACE("resized to " + std::to_string(w) + "x" + std::to_string(h));
        f.engine->resize(w, h);
        f.frames(2);
        check(f, w, h);
    }
}

// Cards that arrive after a resize glide to the row where it lies now and stay there.
TEST(WindowFit, ADrawnCardJoinsTheMovedRow) {
    CardsFixture f(1024, 768);
    MgrGame& m = f.openGame(2);
    f.finishDeal();
    f.driver->runUntil([&] { return m.idxCurrPl == 0; }, 10);
    const float rowY = f.mgr().players[0]->myDeck->myDeck.front()->myObj->worldPosition().y;
    EXPECT_LT(rowY, m.yPlSud) << "at 4:3 the row lies below its 16:9 place";
    f.driver->tap(*m.deckGame->myObj);
    f.advance(3);
    for (Card* c : f.mgr().players[0]->myDeck->myDeck) EXPECT_FLOAT_EQ(c->myObj->worldPosition().y, rowY);
}

// ---- the faces' size ----

// Below a readable index (the normal face's rank, 0.2 of a unit, under 20 pixels) the large faces are
// drawn whatever the setting says, and a resize across that size turns the faces already shown. The
// setting itself is never touched. 1280x720 shows 59 pixels a unit (12 px ranks), 1920x1080 87 (17 px),
// 2560x1440 116 (23 px).
TEST(FaceSize, LargeFacesBelowAReadableIndexBothWays) {
    struct Row {
        int w, h;
        const char* setting;
        const char* shown;
    };
    const Row rows[] = {
        {800, 600, "cards", "Png/cards_big"},       {1280, 720, "cards", "Png/cards_big"},
        {1920, 1080, "cards", "Png/cards_big"},     {2560, 1440, "cards", "Png/cards"},
        {1920, 1080, "cards_big", "Png/cards_big"},  // the person's choice stands on a large window
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h) + " " + r.setting);
        CardsFixture f(r.w, r.h);
        f.prefs.setString("cardSize", r.setting);
        f.openGame(2);
        f.finishDeal();
        Card* c = f.mgr().players[0]->myDeck->myDeck.front();
        if (c->valore == Card::VAL_JOLLY) c = f.mgr().players[0]->myDeck->myDeck.back();
        EXPECT_EQ(c->myObj->sprite->path, r.shown);
        EXPECT_EQ(f.prefs.getString("cardSize"), r.setting);
    }
    CardsFixture f(2560, 1440);
    f.openGame(2);
    f.finishDeal();
    Card* c = f.mgr().players[0]->myDeck->myDeck.front();
    if (c->valore == Card::VAL_JOLLY) c = f.mgr().players[0]->myDeck->myDeck.back();
    const int index = c->myObj->sprite->index;
    for (auto [w, h, shown] : {std::tuple{1920, 1080, "Png/cards_big"}, std::tuple{2560, 1440, "Png/cards"}}) {
        f.engine->resize(w, h);
        f.frames(2);
        EXPECT_EQ(c->myObj->sprite->path, shown) << w << "x" << h;
        EXPECT_EQ(c->myObj->sprite->index, index) << "the same card";
    }
    EXPECT_EQ(f.prefs.getString("cardSize"), "cards");
}

// ---- the 1280-pixel layout ----

// The layout keys on the window's width as the scene starts, not on the monitor's; a resize keeps the
// scene's layout (the hands' places are set at its start) until the next scene.
TEST(Layout1280, KeysOnTheWindowAtTheSceneStart) {
    CardsFixture f(1280, 720);
    f.engine->setCurrentResolutionWidth(2560);  // a large monitor
    f.engine->setLayoutFollowsWindow(true);
    MgrGame& m = f.openGame(4);
    EXPECT_EQ(f.engine->screen().currentResolutionWidth, 1280);
    EXPECT_FLOAT_EQ(m.myTable->xPrimaCol, MyTable::X_PRIMA_COL_1280);
    EXPECT_FLOAT_EQ(m.xPlSud, -7.7f);
    f.engine->resize(1920, 1080);
    f.frames(2);
    EXPECT_EQ(f.engine->screen().currentResolutionWidth, 1280) << "kept until the next scene";
    EXPECT_FLOAT_EQ(m.myTable->xPrimaCol, MyTable::X_PRIMA_COL_1280);
    MgrGame& next = f.openGame(4);
    EXPECT_EQ(f.engine->screen().currentResolutionWidth, 1920);
    EXPECT_FLOAT_EQ(next.myTable->xPrimaCol, -7.76f);
    EXPECT_FLOAT_EQ(next.xPlSud, -8.5f);
}

// The program itself: a headless run of a size lays the table out as a window of that size does.
TEST(Layout1280, TheProgramKeysOnItsScreenWidth) {
    for (int width : {1280, 1366}) {
        Options o;
        o.headless = true;
        o.screenWidth = width;
        o.screenHeight = 720;
        o.dataDir = ::testing::TempDir() + "/layout1280_" + std::to_string(width);
        App app(o);
        std::string error;
        ASSERT_TRUE(app.init(error)) << error;
        app.engine().loadScene("Game");
        EXPECT_EQ(isLayout1280(app.engine().screen().currentResolutionWidth), width == 1280);
    }
}

// ---- the turn glow ----

// For every seat at every size the glow lies whole in the window and behind the seat's whole hand.
TEST(TurnGlow, WholeInViewAndAroundTheHandForEverySeat) {
    for (auto [w, h] : kSizes) {
        Deal f(w, h);
        MyTable& table = *f.mgr().myTable;
        const Box window{0, 0, float(w), float(h)};
        for (int seat = 0; seat < 4; ++seat) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " seat " + std::to_string(seat));
            table.setPlayActive(seat, true);
            f.frames(1);
            ASSERT_TRUE(table.activePl && table.activePl->sprite);
            const Box glow = screenBox(*f.engine, *table.activePl);
            EXPECT_TRUE(window.contains(glow)) << glow.x0 << "," << glow.y0 << " " << glow.x1 << "," << glow.y1;
            for (const Box& c : handBoxes(f, seat)) EXPECT_TRUE(glow.contains(c));
            EXPECT_LT(table.activePl->sortingOrder, f.mgr().players[size_t(seat)]->myDeck->myDeck[0]->getSortingOrder())
                << "behind the cards";
        }
    }
}

// ---- the joker's suit badge ----

// A set's joker shows its suit where the card has no ink of its own: the badge's square, on the
// joker's picture, is the blank body that a two of spades has there (its pips stand in the middle
// column, its indices in the corners). So it hides neither the "JOLLY" label nor the crown.
TEST(JokerBadge, CoversNoInkOfTheJoker) {
    CardsFixture f;
    f.openBare();
    Card* joker = f.makeCard(53);  // a joker of the first pack
    joker->setValoreOrd(7, 2);
    joker->setIsJollyTris(true);
    joker->positionCard(0, 0);
    joker->moveCard(0.5f, 0, 0.45f, false);
    f.advance(0.5);
    ASSERT_TRUE(joker->myObjSeme);
    const Vec3 at = joker->myObjSeme->worldPosition() - joker->myObj->worldPosition();
    const float half = 0.30f * joker->myObjSeme->worldScale().x / 2;  // the badge's body is 0.3 before scale

    const float ppu = 100;
    const std::vector<Picture> two = makeSheet("Png/cards", ppu);
    for (int colour : {0, 1}) {
        const std::vector<Picture> jokers = makeSheet("Png/jolly_" + std::to_string(colour), ppu);
        for (size_t k = 0; k < jokers.size(); ++k) {
            const Picture& j = jokers[k];
            const Picture& blank = two[1 + 13 * 1];  // the two of spades
            ASSERT_EQ(j.width, blank.width);
            int ink = 0, seen = 0;
            for (int py = int(j.height / 2 - (at.y + half) * ppu); py <= int(j.height / 2 - (at.y - half) * ppu); ++py)
                for (int px = int(j.width / 2 + (at.x - half) * ppu); px <= int(j.width / 2 + (at.x + half) * ppu);
                     ++px) {
                    const uint32_t a = j.argb[size_t(py) * j.width + px], b = blank.argb[size_t(py) * j.width + px];
                    int d = 0;
                    for (int sh : {0, 8, 16}) d = std::max(d, std::abs(int((a >> sh) & 255) - int((b >> sh) & 255)));
                    ink += d > 48;
                    ++seen;
                }
            EXPECT_GT(seen, 900);
            EXPECT_LE(ink, seen / 100) << "colour " << colour << " joker " << k << ": " << ink << " inked pixels";
        }
    }
}

// ---- the sizes the engine learns cheaply ----

// The layout learns every sheet's sizes without drawing it; they must be the sizes the drawing has, at
// the reference scale and at the scales windows draw at (interface sheets in canvas units), clamps
// included.
TEST(SheetSizes, AgreeWithTheDrawnPicturesOfEverySheet) {
    const auto sameSizes = [](const std::string& path, float scale) {
        SCOPED_TRACE(path + " at " + std::to_string(scale));
        const std::vector<PictureSize> sizes = sheetSizes(path, scale);
        const std::vector<Picture> drawn = makeSheet(path, scale);
        ASSERT_EQ(sizes.size(), drawn.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(sizes[i].width, drawn[i].width) << "#" << i;
            EXPECT_EQ(sizes[i].height, drawn[i].height) << "#" << i;
            EXPECT_EQ(sizes[i].pixelsPerUnit, drawn[i].pixelsPerUnit) << "#" << i;
        }
    };
    for (const std::string& path : sheetPaths()) {
        ASSERT_FALSE(sheetSizes(path, Assets::kReferencePixelsPerUnit).empty()) << path;
        for (float scale : {Assets::kReferencePixelsPerUnit, 37.3f, 1.5f, 1.0f, 0.3f}) sameSizes(path, scale);
    }
    sameSizes("Png/fiori", 1000.0f);  // past the cap of the world scale
    sameSizes("Png/suono", 90.0f);    // a world scale passed to an interface sheet
    sameSizes("Png/tavolo", 3.0f);    // the table's smallest surface
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_TRUE(sheetSizes("Png/cards", bad).empty());
    EXPECT_TRUE(sheetSizes("Png/nonesiste", 60).empty());
    EXPECT_TRUE(sheetSizes("Png/ui/retro_7", 1).empty());
}

// With a sizer, loading a sheet draws nothing: the sprites carry the sizer's sizes.
TEST(SheetSizes, AssetsAskTheSizerAndDrawNothing) {
    int drawn = 0;
    Assets assets([&drawn](std::string_view path, float ppu) { ++drawn; return makeSheet(path, ppu); }, nullptr,
                  sheetSizes);
    const Sprite card = assets.load("Png/cards", 12);
    const PictureSize want = sheetSizes("Png/cards", Assets::kReferencePixelsPerUnit)[12];
    EXPECT_FALSE(card->fallback);
    EXPECT_EQ(card->pixelWidth, want.width);
    EXPECT_FLOAT_EQ(card->worldHeight, want.worldHeight());
    EXPECT_EQ(assets.loadSheet("Png/tavolo").size(), 4u);
    EXPECT_TRUE(assets.load("Png/nonesiste")->fallback);
    EXPECT_EQ(drawn, 0);
}

// ---- drawing only what changed ----

// A still table gives the same draw list frame after frame, so the window draws it once; a card
// gliding changes it every frame.
TEST(FrameGate, AStillTableIsDrawnOnceAGlideEveryFrame) {
    CardsFixture f(1280, 720);
    MgrGame& m = f.openGame(2);
    f.finishDeal();
    f.driver->runUntil([&] { return m.idxCurrPl == 0; }, 10);
    f.advance(1);  // the turn's sound and glow have come
    auto signature = [&] { return drawSignature(buildDrawList(f.scene(), f.engine->camera(), f.engine->canvas())); };

    FrameGate gate;
    int drawn = 0;
    auto frame = [&] {
        f.frames(1);
        const uint64_t s = signature();
        if (gate.wants(s, false)) gate.drawn(s), ++drawn;
    };
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(drawn, 1) << "two seconds of a still table";

    // the person draws: the card glides from the stock into the row, 0.3 s and more
    f.driver->tap(*m.deckGame->myObj);
    drawn = 0;
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_GE(drawn, 10);
    EXPECT_TRUE(gate.wants(signature(), true)) << "a resize or an exposure draws anyway";
}

TEST(FrameGate, SleepsUntilTheNextTaskIsDue) {
    struct Row {
        double now, next, scale, max, wait;
    };
    const Row rows[] = {
        {10, 10.5, 1, 0.25, 0.25},      // capped
        {10, 10.1, 1, 0.25, 0.1},       // the task's time
        {10, 10.3, 3, 0.25, 0.1},       // the game runs three times faster than the wall clock
        {10, 9.9, 1, 0.25, 0},          // overdue: no sleep
        {10, HUGE_VAL, 1, 0.25, 0.25},  // nothing waits
    };
    for (const Row& r : rows) EXPECT_NEAR(idleWait(r.now, r.next, r.scale, r.max), r.wait, 1e-9) << r.next;
}
