#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/CardsFixture.hpp"
#include "sound/Clip.hpp"
#include "table/MyTable.hpp"

namespace {

constexpr double kFrame = CardsFixture::kFrame;
constexpr float kTol = 1e-4f;

// A bare scene with the table alone, as the game scene makes it; melds are new cards waiting at the
// table's centre, where the stock deals from.
struct TableFixture : CardsFixture {
    MyTable* table = nullptr;
    int nextCode = 1;

    explicit TableFixture(int width = 1920, int height = 1080) : CardsFixture(width, height) {
        openBare();
        GameObject* o = scene().create("MyTable");
        table = o->addComponent<MyTable>();
        table->myObj = o;
        table->initTable();
    }

    std::vector<Card*> meld(int n) {
        std::vector<Card*> cs;
        for (int i = 0; i < n; ++i) {
            Card* c = makeCard(nextCode++, false);
            c->positionCard(0, 0);
            cs.push_back(c);
        }
        return cs;
    }
    // lays a meld and lets its glides end and the table re-lay itself
    void lay(int n) {
        table->execAppoggio(meld(n), -1, false);
        advance(1.5);
    }
    int logLines(const std::string& prefix) const {
        return int(std::count_if(log.recent().begin(), log.recent().end(),
                                 [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    GameObject* hitAt(Vec2 world) {
        return Input::hitTest(scene(), engine->camera(), engine->canvas(), engine->camera().worldToScreen(world));
    }
};

Vec3 at(const Card* c) { return c->myObj->localPosition; }

}  // namespace

// ---- one meld ----

// Column 0 starts at the screen's first-column x; cards run down from 3.31 by 0.83 (up to 7 cards),
// 0.53 (8 to 12) or 0.46 (13 and more).
TEST(TableMeld, FirstColumnAndCardSteps) {
    struct Row {
        int width;
        int cards;
        bool vertical;
        float x;
        float secondY;  // card 1
        float lastY;    // the last card
    };
    const Row rows[] = {
        {1920, 3, false, -7.76f, 2.48f, 1.65f},   // 3.31 - 2 * 0.83
        {1280, 3, false, -7.23f, 2.48f, 1.65f},
        {1366, 7, true, -7.76f, 2.48f, -1.67f},   // 3.31 - 6 * 0.83
        {1920, 8, false, -7.76f, 2.78f, -0.40f},  // 3.31 - 7 * 0.53
        {1920, 12, false, -7.76f, 2.78f, -2.52f}, // 3.31 - 11 * 0.53
        {1920, 13, true, -7.76f, 2.85f, -2.21f},  // 3.31 - 12 * 0.46
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.width) + " px, " + std::to_string(r.cards) + " cards");
        TableFixture f(r.width, 720);
        std::vector<Card*> cs = f.meld(r.cards);
        for (Card* c : cs) c->isSelection = true;  // as they come out of the person's hand
        f.table->execAppoggio(cs, -1, r.vertical);
        ASSERT_EQ(f.table->colAppo.size(), 1u) << "the column exists at once";
        f.advance(1.5);

        const std::vector<Card*>& col = f.table->getColApp(0);
        ASSERT_EQ(col, cs);
        for (size_t i = 0; i < col.size(); ++i) {
            const Card* c = col[i];
            EXPECT_FALSE(c->isMoveOn());
            EXPECT_NEAR(at(c).x, r.x, kTol) << "card " << i;
            EXPECT_EQ(at(c).z, -1);
            EXPECT_EQ(c->getSortingOrder(), int(i) - 46) << "each card draws over the one above";
            EXPECT_EQ(c->myIdxColApp, 0);
            EXPECT_FALSE(c->isSelection);
            EXPECT_TRUE(c->showsFace());
            EXPECT_EQ(c->myObj->localRotation, r.vertical ? 90.0f : 0.0f);
        }
        EXPECT_NEAR(at(col.front()).y, 3.31f, kTol);
        EXPECT_NEAR(at(col[1]).y, r.secondY, kTol);
        EXPECT_NEAR(at(col.back()).y, r.lastY, kTol);
    }
}

TEST(TableMeld, LayingFreezesWhatJokersAndAcesStandFor) {
    TableFixture f;
    std::vector<Card*> cs = f.meld(3);  // codes 1..3: ace, 2 and 3 of the first suit
    cs[0]->setValoreOrd(14, 0);  // the ace counted high
    f.table->execAppoggio(cs, -1, false);
    EXPECT_EQ(cs[0]->valoreOrdFreez, 14);
    EXPECT_EQ(cs[0]->mySemeOrderFreez, 0);
    EXPECT_EQ(cs[1]->valoreOrdFreez, -1) << "only jokers and aces are frozen";
}

// The game flow starts one task per meld in a row: the columns follow the order of the calls even
// though the cards of both are still gliding.
TEST(TableMeld, MeldsStartedTogetherTakeConsecutiveColumns) {
    TableFixture f;
    std::vector<Card*> a = f.meld(3), b = f.meld(4);
    f.table->execAppoggio(a, -1, false);
    f.table->execAppoggio(b, -1, false);
    ASSERT_EQ(f.table->colAppo.size(), 2u);
    EXPECT_EQ(f.table->getColApp(0), a);
    EXPECT_EQ(f.table->getColApp(1), b);
    f.frames(2);
    EXPECT_TRUE(a[0]->isMoveOn() && b[0]->isMoveOn());
    f.advance(1.5);
    for (size_t i = 0; i < b.size(); ++i) {
        EXPECT_EQ(b[i]->myIdxColApp, 1);
        EXPECT_NEAR(at(b[i]).x, -7.76f + 1.6f, kTol);
        EXPECT_NEAR(at(b[i]).y, 3.31f - 0.83f * float(i), kTol);
    }
    EXPECT_NEAR(at(a[2]).x, -7.76f, kTol);
}

// ---- many columns ----

// Column k lies at -7.76 + step * k: 1.6 below ten columns, 1.25 for ten and eleven, 0.85 from
// twelve. A new column glides to the grid of the table as it was before it (the tenth still to the
// wide one); the re-layout after its glides brings every column onto the grid of the new count.
TEST(TableLayout, ColumnsCloseUpFromTenAndTwelve) {
    struct Row {
        int columns;      // after this meld
        float glideStep;  // the grid the new column glides to
        float step;       // the grid once it has landed
    };
    const Row rows[] = {{1, 1.6f, 1.6f},   {2, 1.6f, 1.6f},    {3, 1.6f, 1.6f},    {4, 1.6f, 1.6f},
                        {5, 1.6f, 1.6f},   {6, 1.6f, 1.6f},    {7, 1.6f, 1.6f},    {8, 1.6f, 1.6f},
                        {9, 1.6f, 1.6f},   {10, 1.6f, 1.25f},  {11, 1.25f, 1.25f}, {12, 0.85f, 0.85f},
                        {13, 0.85f, 0.85f}};
    TableFixture f;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.columns) + " columns");
        const int k = r.columns - 1;
        f.log.clearRecent();
        std::vector<Card*> cs = f.meld(k == 1 ? 4 : 3);
        f.table->execAppoggio(cs, -1, false);
        EXPECT_NEAR(cs[0]->xEndM, -7.76f + r.glideStep * float(k), kTol);
        f.advance(1.5);
        for (const auto& [idx, col] : f.table->colAppo)
            for (size_t i = 0; i < col.size(); ++i) {
                EXPECT_NEAR(at(col[i]).x, -7.76f + r.step * float(idx), kTol) << "column " << idx;
                EXPECT_NEAR(at(col[i]).y, 3.31f - 0.83f * float(i), kTol);
            }
        // the re-layout writes one line for the table and two per column, from ten columns on
        EXPECT_EQ(f.logLines("REsort "), r.columns < 10 ? 0 : 1 + 2 * r.columns);
    }
    // the figures worked by hand
    EXPECT_NEAR(at(f.table->getColApp(12)[0]).x, 2.44f, kTol);  // -7.76 + 0.85 * 12
    EXPECT_NEAR(at(f.table->getColApp(11)[0]).x, 1.59f, kTol);
}

TEST(TableLayout, TenthMeldGlidesWideThenAllTenCloseUpOnceItStops) {
    TableFixture f;
    for (int k = 0; k < 9; ++k) f.lay(k == 1 ? 4 : 3);
    EXPECT_NEAR(at(f.table->getColApp(8)[0]).x, 5.04f, kTol);
    EXPECT_EQ(f.logLines("REsort"), 0) << "nine columns: the re-layout changes nothing";

    f.log.clearRecent();
    const double start = f.engine->time();
    std::vector<Card*> tenth = f.meld(3);
    f.table->execAppoggio(tenth, -1, false);
    EXPECT_NEAR(tenth[0]->xEndM, 6.64f, kTol);

    // frame by frame: when the last card of the tenth meld has stopped, and when column 1 moves
    double stopped = -1, relaid = -1;
    while (f.engine->time() - start < 2 && relaid < 0) {
        f.frames(1);
        const bool moving = std::any_of(tenth.begin(), tenth.end(), [](Card* c) { return c->isMoveOn(); });
        if (!moving && stopped < 0) stopped = f.engine->time() - start;
        if (std::abs(at(f.table->getColApp(1)[0]).x - (-7.76f + 1.6f)) > kTol) relaid = f.engine->time() - start;
        if (relaid < 0) {
            EXPECT_EQ(f.logLines("REsort"), 0) << "no re-layout while the tenth glides";
        }
    }
    ASSERT_GT(stopped, 0);
    ASSERT_GT(relaid, 0);
    // The table looks every 0.2 s, so the re-layout follows the stop within one look, on a look.
    EXPECT_GE(relaid, stopped);
    EXPECT_LE(relaid - stopped, 0.2 + kFrame + 1e-9);
    const double looks = relaid / 0.2;
    EXPECT_NEAR(looks, std::round(looks), kFrame / 0.2 + 1e-6);

    EXPECT_NEAR(at(tenth[0]).x, 3.49f, kTol);  // -7.76 + 1.25 * 9
    EXPECT_NEAR(at(f.table->getColApp(8)[0]).x, 2.24f, kTol);
    // Sorting orders now rise across the whole table: column 0 holds 3 cards, column 1 holds 4.
    const std::vector<Card*>& c0 = f.table->getColApp(0);
    const std::vector<Card*>& c1 = f.table->getColApp(1);
    EXPECT_EQ(c0[0]->getSortingOrder(), -46);
    EXPECT_EQ(c0[2]->getSortingOrder(), -44);
    EXPECT_EQ(c1[0]->getSortingOrder(), -43);
    EXPECT_EQ(c1[3]->getSortingOrder(), -40);
    EXPECT_EQ(tenth[2]->getSortingOrder(), -46 + 3 * 9 + 1 + 2);  // 28 cards before it

    const std::vector<std::string> lines(f.log.recent().begin(), f.log.recent().end());
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "REsort 10 1.25");
    EXPECT_EQ(lines[1], "REsort col --->> 0 1.25");
    EXPECT_EQ(lines[2], "REsort END 10 1.25 [0] -- > -7.76");
    EXPECT_EQ(lines[20], "REsort END 10 1.25 [9] -- > 3.49");
}

// ---- replacing a column ----

TEST(TableAttacco, LayOffOntoColumnThreeOfElevenUsesTheCloseGrid) {
    TableFixture f;
    for (int k = 0; k < 11; ++k) f.lay(3);
    f.log.clearRecent();

    std::vector<Card*> newCol = f.table->getColApp(3);  // what the game flow builds: old cards and new
    Card* added = f.meld(1)[0];
    added->isSelection = true;
    newCol.insert(newCol.begin(), added);
    Card* const* buffer = newCol.data();
    f.table->execAttacco(std::move(newCol), 3);

    // the list handed over is the column itself, not a copy of it
    EXPECT_EQ(f.table->getColApp(3).data(), buffer);
    EXPECT_EQ(f.table->getColApp(3).size(), 4u);
    EXPECT_EQ(f.table->colAppo.size(), 11u);
    EXPECT_EQ(f.logLines("REsort 11 1.25"), 1) << "re-laid at once, without waiting for the glides";
    EXPECT_FALSE(added->isSelection);
    EXPECT_EQ(added->myIdxColApp, 3);
    EXPECT_TRUE(added->isMoveOn());

    f.advance(1.5);
    const std::vector<Card*>& col = f.table->getColApp(3);
    for (size_t i = 0; i < col.size(); ++i) {
        EXPECT_NEAR(at(col[i]).x, -7.76f + 1.25f * 3, kTol);
        EXPECT_NEAR(at(col[i]).y, 3.31f - 0.83f * float(i), kTol);
        EXPECT_EQ(col[i]->getSortingOrder(), int(i) - 46) << "a glide ends with the order it began with";
    }

    // -1 names no column
    f.log.clearRecent();
    f.table->execAttacco(f.meld(3), -1);
    EXPECT_EQ(f.table->colAppo.size(), 11u);
    EXPECT_EQ(f.logLines("REsort"), 0);
}

// ---- reset ----

TEST(TableReset, DestroysTheMeldsEvenMidGlideAndHidesTheIndicator) {
    TableFixture f;
    f.lay(3);
    f.table->setPlayActive(2, true);
    std::vector<Card*> gliding = f.meld(4);
    f.table->execAppoggio(gliding, -1, false);
    f.frames(3);
    const size_t sounds = f.audio.played.size();

    f.table->reset();
    EXPECT_TRUE(f.table->colAppo.empty());
    f.advance(1.5);  // the second meld's task wakes up after its cards are gone
    int cards = 0;
    f.scene().forEachLive([&](GameObject& o) { cards += o.getComponent<Card>() != nullptr; });
    EXPECT_EQ(cards, 0);
    EXPECT_TRUE(f.table->colAppo.empty()) << "a waiting meld task stores nothing after the reset";
    ASSERT_NE(f.table->activePl, nullptr);
    EXPECT_EQ(f.table->activePl->sprite, nullptr);
    EXPECT_EQ(f.audio.played.size(), sounds);
}

TEST(TableReset, OnAnEmptyTableOnlyHidesTheIndicator) {
    TableFixture f;
    f.table->setPlayActive(0, true);
    f.frames(1);
    f.table->reset();
    f.frames(1);
    EXPECT_TRUE(f.table->colAppo.empty());
    int indicators = 0, pictures = 0;
    f.scene().forEachLive([&](GameObject& o) {
        if (o.name != "activePl") return;
        ++indicators;
        pictures += o.sprite != nullptr;
    });
    EXPECT_EQ(indicators, 1);
    EXPECT_EQ(pictures, 0);
    EXPECT_TRUE(f.audio.played.empty());
    EXPECT_EQ(f.haptics.count, 0);
}

// ---- turn indicator ----

// With no hand to go by, the glow stands whole inside the view at the middle of the seat's edge:
// a camera off the origin, 20 by 10 world units in view, then refitted to 32 by 16. The glow's own
// half size (hw, hh) is what it stands in from the edge.
TEST(TableIndicator, WithoutAHandSitsWholeAtTheSeatsEdgeAndFollowsTheCamera) {
    struct Row {
        int seat;
        const char* picture;
        Vec2 edge;      // the middle of the seat's edge, camera at (1, 0.5), half height 5, half width 10
        Vec2 afterFit;  // half height 8, half width 16
        Vec2 inward;    // which way the glow's half size moves it from the edge
    };
    const Row rows[] = {
        {0, "Png/sudT", {1, -4.5f}, {1, -7.5f}, {0, 1}},
        {1, "Png/ovestT", {-9, 0.5f}, {-15, 0.5f}, {1, 0}},
        {2, "Png/nordT", {1, 5.5f}, {1, 8.5f}, {0, -1}},
        {3, "Png/eastT", {11, 0.5f}, {17, 0.5f}, {-1, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.picture);
        TableFixture f;
        f.engine->resize(1000, 500);
        Camera& cam = f.engine->camera();
        cam.position = {1, 0.5f, -10};
        cam.orthographicSize = 5;
        f.table->setPlayActive(r.seat, true);
        GameObject* ind = f.table->activePl;
        ASSERT_NE(ind, nullptr);
        EXPECT_EQ(ind->name, "activePl");
        ASSERT_NE(ind->sprite, nullptr);
        EXPECT_EQ(ind->sprite->path, r.picture);
        EXPECT_EQ(ind->sortingOrder, -48);
        EXPECT_FALSE(ind->pressable);
        const float hw = ind->sprite->worldWidth / 2, hh = ind->sprite->worldHeight / 2;
        Vec3 p = ind->worldPosition();
        EXPECT_NEAR(p.x, r.edge.x + r.inward.x * hw, kTol);
        EXPECT_NEAR(p.y, r.edge.y + r.inward.y * hh, kTol);
        EXPECT_NEAR(p.z, 0, kTol) << "in the table's plane";

        cam.orthographicSize = 8;  // the window has been resized and the camera refitted
        f.frames(1);
        p = ind->worldPosition();
        EXPECT_NEAR(p.x, r.afterFit.x + r.inward.x * hw, kTol);
        EXPECT_NEAR(p.y, r.afterFit.y + r.inward.y * hh, kTol);
    }
}

TEST(TableIndicator, PersonsTurnSoundsAndVibratesAsTheSettingsSay) {
    struct Row {
        int seat;
        bool automatic;
        int audioState, vibrateState;
        bool sound, vibrate;
    };
    const Row rows[] = {
        {0, false, 1, 1, true, true}, {0, false, 0, 1, false, true}, {0, false, 1, 0, true, false},
        {0, false, 2, 2, false, false},  // only 1 means on
        {2, true, 1, 1, false, false},   {-1, true, 1, 1, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("seat " + std::to_string(r.seat) + " audio " + std::to_string(r.audioState) + " vibrate " +
                     std::to_string(r.vibrateState));
        TableFixture f;
        f.prefs.setInt("audioState", r.audioState);
        f.prefs.setInt("vibrateState", r.vibrateState);
        f.table->setPlayActive(r.seat, r.automatic);
        const size_t turns = std::count_if(f.audio.played.begin(), f.audio.played.end(),
                                           [](const auto& p) { return p.first == "turn" && p.second == 1.0f; });
        EXPECT_EQ(turns, r.sound ? 1u : 0u);
        EXPECT_EQ(f.audio.played.size(), turns) << "no other sound";
        EXPECT_EQ(f.haptics.count, r.vibrate ? 1 : 0);
    }
    // the chime the table plays is one the game makes
    const std::vector<std::string> clips = clipNames();
    EXPECT_NE(std::find(clips.begin(), clips.end(), MyTable().soundInitTurn), clips.end());
}

TEST(TableIndicator, EachTurnReplacesTheIndicatorAndNoSeatShowsNone) {
    TableFixture f;
    f.table->setPlayActive(0, true);
    GameObject* first = f.table->activePl;
    f.table->setPlayActive(2, true);
    EXPECT_TRUE(first->isDestroyed());
    f.table->setPlayActive(-1, true);
    f.frames(1);
    int pictures = 0;
    f.scene().forEachLive([&](GameObject& o) { pictures += o.name == "activePl" && o.sprite != nullptr; });
    EXPECT_EQ(pictures, 0);
    EXPECT_EQ(f.table->activePl->sprite, nullptr);
}

// ---- debug numbers ----

// Written as the debug lines have always shown them: seven significant digits, so that the float's
// last-bit noise does not show.
TEST(TableLog, NumbersInTheDebugLines) {
    const float step = 1.6f - 0.35f;
    const struct {
        float v;
        const char* text;
    } rows[] = {
        {step, "1.25"},
        {-7.76f + step * 9, "3.49"},
        {1.6f - 0.75f, "0.85"},
        {-7.76f + (1.6f - 0.75f) * 11, "1.59"},
        {-7.76f, "-7.76"},
        {11, "11"},
        {1.2499999f, "1.25"},
        {0, "0"},
        {0.000015f, "1.5E-05"},
    };
    for (const auto& r : rows) EXPECT_EQ(MyTable::formatNumber(r.v), r.text);
}

// ---- in the game scene ----

// The free felt belongs to the table; what lies on it wins a press; the press reaches the game flow
// only on the person's turn.
TEST(TableInGame, PressOnTheFeltPlaysOnlyOnThePersonsTurn) {
    CardsFixture f(1920, 1080);
    MgrGame& m = f.openGame(2);
    MyTable* table = m.myTable;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->mgrGame, &m);
    EXPECT_EQ(table->whCurr, 1920);
    const Vec2 felt{-3.0f, 0.8f};  // between the columns' top and the person's hand, left of the pile
    auto hit = [&](Vec2 w) {
        return Input::hitTest(f.scene(), f.engine->camera(), f.engine->canvas(), f.engine->camera().worldToScreen(w));
    };
    EXPECT_EQ(hit(felt), table->gameObject());
    EXPECT_FALSE(f.scene().find("TableBackground")->pressable);
    // the corners of the view too
    const Camera& cam = f.engine->camera();
    EXPECT_EQ(hit(cam.viewportToWorld({0.01f, 0.99f, 10}).xy()), table->gameObject());
    EXPECT_EQ(hit(cam.viewportToWorld({0.99f, 0.01f, 10}).xy()), table->gameObject());

    auto pressFelt = [&] {
        f.log.clearRecent();
        f.engine->pressAt(felt);
        f.engine->releaseAt(felt);
        f.frames(1);
        return std::count(f.log.recent().begin(), f.log.recent().end(), std::string("CLICK TAVOLO !!! "));
    };
    EXPECT_EQ(m.idxCurrPl, -1);
    EXPECT_EQ(pressFelt(), 0) << "during the deal";

    f.finishDeal();
    ASSERT_EQ(m.idxCurrPl, 0);
    EXPECT_EQ(pressFelt(), 1);

    m.idxCurrPl = 2;  // the computer's turn
    EXPECT_EQ(pressFelt(), 0);

    // a card on the table still wins over the felt
    m.idxCurrPl = 0;
    Card* top = m.players[0]->myDeck->myDeck.front();
    top->setSortingOrder(-46);
    top->positionCard(felt.x, felt.y);
    EXPECT_EQ(hit(felt), top->myObj);
}

TEST(TableInGame, FirstColumnKeysOnTheScreenWidth) {
    for (int width : {1280, 1920}) {
        CardsFixture f(width, 720);
        MgrGame& m = f.openGame(2);
        EXPECT_NEAR(m.myTable->xPrimaCol, width == 1280 ? -7.23f : -7.76f, kTol);
        EXPECT_NEAR(m.myTable->yPrimaCol, 3.31f, kTol);
    }
}
