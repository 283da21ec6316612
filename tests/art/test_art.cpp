#include "art/Picture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>

namespace {

int A(uint32_t p) { return p >> 24; }
int R(uint32_t p) { return (p >> 16) & 0xff; }
int G(uint32_t p) { return (p >> 8) & 0xff; }
int B(uint32_t p) { return p & 0xff; }
uint32_t at(const Picture& p, int x, int y) { return p.argb[size_t(y) * p.width + x]; }

int px(double units, float ppu) { return int(std::lround(units * ppu)); }

// Sizes follow from the world sizes the game lays out with: a card body of 1.30 x 1.80 plus two
// transparent pixels on each side, markers of 0.30, indicators of 7 x 0.35 and 0.35 x 5, tables of
// 24 x 13.5 (made at half the screen's resolution), logos of 3 x 1; interface pictures on a 64-unit canvas.
struct SheetSize {
    const char* path;
    size_t count;
    std::function<int(float)> width, height;
};

const std::vector<SheetSize>& expectedSizes() {
    auto cardW = [](float p) { return px(1.30, p) + 4; };
    auto cardH = [](float p) { return px(1.80, p) + 4; };
    auto marker = [](float p) { return px(0.30, p) + 4; };
    auto icon = [](float s) { return px(64, s); };
    auto w = [](double u) { return [u](float p) { return px(u, p); }; };
    static const std::vector<SheetSize> sizes = {
        {"Png/cards", 52, cardW, cardH},
        {"Png/cards_big", 52, cardW, cardH},
        {"Png/jolly_0", 2, cardW, cardH},
        {"Png/jolly_1", 2, cardW, cardH},
        {"Png/retro_0", 2, cardW, cardH},
        {"Png/retro_1", 2, cardW, cardH},
        {"Png/fiori", 1, marker, marker},
        {"Png/picche", 1, marker, marker},
        {"Png/cuori", 1, marker, marker},
        {"Png/quadri", 1, marker, marker},
        {"Png/evidenza", 1, cardW, cardH},
        // the turn glows: a hand of cards 1.8 high, a row 16 or a column 7.5 long, and 0.25 round it
        {"Png/sudT", 1, w(16.5), w(2.3)},
        {"Png/nordT", 1, w(16.5), w(2.3)},
        {"Png/ovestT", 1, w(2.3), w(8.0)},
        {"Png/eastT", 1, w(2.3), w(8.0)},
        {"Png/suono", 2, icon, icon},
        {"Png/vibrazione", 2, icon, icon},
        {"Png/ordinamento", 2, icon, icon},
        {"Png/dimensione", 2, icon, icon},
        {"Png/tavolo", 4, [](float p) { return px(24.0, p / 2); }, [](float p) { return px(13.5, p / 2); }},
        {"Png/logo_mini_spritesheet", 4, w(3.0), w(1.0)},
        {"Png/icone", 9, icon, icon},
        {"Png/ritratti", 8, icon, icon},
    };
    return sizes;
}

float scaleFor(const std::string& path, float ppu) { return sheetUsesCanvasUnits(path) ? ppu / 60.0f : ppu; }

TEST(ArtSheets, EachPathGivesItsCountAndSize) {
    for (float ppu : {40.0f, 60.0f, 90.0f}) {
        for (const SheetSize& s : expectedSizes()) {
            SCOPED_TRACE(std::string(s.path) + " at " + std::to_string(ppu));
            float scale = scaleFor(s.path, ppu);
            auto sheet = makeSheet(s.path, scale);
            ASSERT_EQ(sheet.size(), s.count);
            const float ppuExpected = std::string(s.path) == "Png/tavolo" ? scale / 2 : scale;
            for (const Picture& p : sheet) {
                EXPECT_EQ(p.width, s.width(scale));
                EXPECT_EQ(p.height, s.height(scale));
                EXPECT_FLOAT_EQ(p.pixelsPerUnit, ppuExpected);
                EXPECT_EQ(p.argb.size(), size_t(p.width) * p.height);
            }
        }
    }
}

TEST(ArtSheets, PanelPiecesAreAButtonAPanelAndAMark) {
    auto sheet = makeSheet("Png/bottoni", 1.5f);
    ASSERT_EQ(sheet.size(), 3u);
    EXPECT_EQ(sheet[0].width, 288);
    EXPECT_EQ(sheet[0].height, 96);
    EXPECT_EQ(sheet[1].width, 480);
    EXPECT_EQ(sheet[1].height, 360);
    EXPECT_EQ(sheet[2].width, 96);
}

// Panel pieces are drawn at the size they are shown, in canvas units.
TEST(ArtSheets, PanelPiecesHaveTheirOwnSizes) {
    auto sheet = makeSheet("Png/pannelli", 1.5f);
    ASSERT_EQ(sheet.size(), 10u);
    const int sizes[10][2] = {{192, 64},  {1120, 150}, {760, 600}, {160, 52}, {160, 52},
                              {150, 96},  {1180, 640}, {560, 4},   {312, 118}, {640, 300}};
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(sheet[i].width, px(sizes[i][0], 1.5f)) << i;
        EXPECT_EQ(sheet[i].height, px(sizes[i][1], 1.5f)) << i;
    }
}

// The interface's copies of world pictures: as many, of the same shape, and sized in canvas units
// large enough to stay sharp on a panel (a card back at least 90 units wide).
TEST(ArtSheets, InterfaceVariantsMatchTheirWorldSheets) {
    for (const char* name : {"tavolo", "logo_mini_spritesheet", "retro_0", "retro_1", "jolly_0", "jolly_1"}) {
        SCOPED_TRACE(name);
        const auto world = makeSheet(std::string("Png/") + name, 60);
        const auto ui = makeSheet(std::string("Png/ui/") + name, 1.0f);
        ASSERT_EQ(ui.size(), world.size());
        for (size_t i = 0; i < ui.size(); ++i) {
            EXPECT_NEAR(double(ui[i].width) / ui[i].height, double(world[i].width) / world[i].height, 0.03);
            EXPECT_GE(ui[i].width / ui[i].pixelsPerUnit, 90.0f);
        }
    }
    EXPECT_TRUE(makeSheet("Png/ui/retro_7", 1.0f).empty());
    EXPECT_TRUE(makeSheet("Png/ui/cards", 1.0f).empty());
}

TEST(ArtSheets, EveryKnownPathIsChecked) {
    std::set<std::string> checked{"Png/bottoni", "Png/pannelli", "Png/ui/tavolo", "Png/ui/logo_mini_spritesheet",
                                  "Png/ui/retro_0", "Png/ui/retro_1", "Png/ui/jolly_0", "Png/ui/jolly_1",
                                  "Png/ui/cards_big"};
    for (const SheetSize& s : expectedSizes()) checked.insert(s.path);
    for (const std::string& path : sheetPaths()) EXPECT_TRUE(checked.count(path)) << path;
}

TEST(ArtSheets, UnknownPathOrScaleGivesNothing) {
    EXPECT_TRUE(makeSheet("Png/nonesiste", 60).empty());
    EXPECT_TRUE(makeSheet("", 60).empty());
    EXPECT_TRUE(makeSheet("png/cards", 60).empty());
    EXPECT_TRUE(makeSheet("Png/cards", 0).empty());
    EXPECT_TRUE(makeSheet("Png/cards", -5).empty());
    EXPECT_TRUE(makeSheet("Png/cards", std::numeric_limits<float>::quiet_NaN()).empty());
}

TEST(ArtSheets, InterfaceScaleIsCappedButKeepsCanvasSize) {
    // A world scale passed by mistake must not ask for a picture thousands of pixels wide.
    auto sheet = makeSheet("Png/suono", 90);
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_LE(sheet[0].width, 512);
    EXPECT_NEAR(sheet[0].width / sheet[0].pixelsPerUnit, 64.0, 0.5);
}

TEST(ArtPixels, NoChannelAboveAlpha) {
    for (const std::string& path : sheetPaths()) {
        SCOPED_TRACE(path);
        for (const Picture& p : makeSheet(path, scaleFor(path, 40))) {
            size_t bad = 0;
            for (uint32_t v : p.argb) bad += R(v) > A(v) || G(v) > A(v) || B(v) > A(v);
            EXPECT_EQ(bad, 0u);
        }
    }
}

const char* CARD_SHEETS[] = {"Png/cards", "Png/cards_big", "Png/jolly_0", "Png/jolly_1", "Png/retro_0",
                             "Png/retro_1"};

TEST(ArtCards, CornersTransparentCentreOpaque) {
    for (float ppu : {40.0f, 90.0f}) {
        for (const char* path : CARD_SHEETS) {
            SCOPED_TRACE(std::string(path) + " at " + std::to_string(ppu));
            for (const Picture& p : makeSheet(path, ppu)) {
                const int W = p.width - 1, H = p.height - 1;
                // The margin is empty; the body's own corner pixel is cut away by the rounding.
                for (int m : {0, 1}) {
                    EXPECT_EQ(A(at(p, m, m)), 0);
                    EXPECT_EQ(A(at(p, W - m, m)), 0);
                    EXPECT_EQ(A(at(p, m, H - m)), 0);
                    EXPECT_EQ(A(at(p, W - m, H - m)), 0);
                }
                EXPECT_LT(A(at(p, 2, 2)), 64);
                EXPECT_LT(A(at(p, W - 2, H - 2)), 64);
                // Margin rows and columns mid-edge are empty, the body just inside is solid.
                EXPECT_EQ(A(at(p, p.width / 2, 0)), 0);
                EXPECT_EQ(A(at(p, 0, p.height / 2)), 0);
                EXPECT_EQ(A(at(p, p.width / 2, 3)), 255);
                EXPECT_EQ(A(at(p, 3, p.height / 2)), 255);
                EXPECT_EQ(A(at(p, p.width / 2, p.height / 2)), 255);
            }
        }
    }
}

// Ink found in a box given in world units of the card body: red ink, dark ink.
struct InkCount {
    int red = 0, dark = 0;
};

InkCount inkIn(const Picture& p, double x0, double y0, double x1, double y1) {
    InkCount c;
    const float u = p.pixelsPerUnit;
    for (int y = int(2 + y0 * u); y < int(2 + y1 * u); ++y) {
        for (int x = int(2 + x0 * u); x < int(2 + x1 * u); ++x) {
            uint32_t v = at(p, x, y);
            if (A(v) < 250) continue;
            if (R(v) > 140 && R(v) > G(v) + 90 && R(v) > B(v) + 70) ++c.red;
            if (R(v) < 90 && G(v) < 90 && B(v) < 90) ++c.dark;
        }
    }
    return c;
}

TEST(ArtCards, IndexInkHasTheSuitColourInBothCorners) {
    struct Region {
        const char* path;
        double x1, y1;  // index box from the body's corner
    };
    for (float ppu : {40.0f, 60.0f, 150.0f}) {
        for (Region r : {Region{"Png/cards", 0.27, 0.45}, Region{"Png/cards_big", 1.2, 0.45}}) {
            auto sheet = makeSheet(r.path, ppu);
            ASSERT_EQ(sheet.size(), 52u);
            for (int suit = 0; suit < 4; ++suit) {
                for (int value = 1; value <= 13; ++value) {
                    SCOPED_TRACE(std::string(r.path) + " value " + std::to_string(value) + " suit " +
                                 std::to_string(suit) + " at " + std::to_string(ppu));
                    const Picture& p = sheet[value + 13 * suit - 1];
                    const bool red = suit == 2 || suit == 3;
                    InkCount top = inkIn(p, 0.02, 0.02, r.x1, r.y1);
                    InkCount bottom = inkIn(p, 1.30 - r.x1, 1.80 - r.y1, 1.28, 1.78);
                    for (InkCount c : {top, bottom}) {
                        if (red) {
                            EXPECT_GT(c.red, 10);
                            EXPECT_EQ(c.dark, 0);
                        } else {
                            EXPECT_GT(c.dark, 10);
                            EXPECT_EQ(c.red, 0);
                        }
                    }
                }
            }
        }
    }
}

TEST(ArtCards, IndexStaysInTheStripAMeldLeavesInView) {
    // In a meld only the top 0.46 of a card shows: the index column below it must be empty on the
    // number cards, or the index was drawn too tall.
    for (float ppu : {40.0f, 90.0f}) {
        auto sheet = makeSheet("Png/cards", ppu);
        for (int suit = 0; suit < 4; ++suit) {
            for (int value = 2; value <= 10; ++value) {
                SCOPED_TRACE("value " + std::to_string(value) + " suit " + std::to_string(suit));
                InkCount below = inkIn(sheet[value + 13 * suit - 1], 0.03, 0.46, 0.25, 1.30);
                EXPECT_EQ(below.red + below.dark, 0);
            }
        }
    }
}

size_t differing(const Picture& a, const Picture& b) {
    if (a.argb.size() != b.argb.size()) return std::max(a.argb.size(), b.argb.size());
    size_t n = 0;
    for (size_t i = 0; i < a.argb.size(); ++i) n += a.argb[i] != b.argb[i];
    return n;
}

TEST(ArtCards, PacksAndColoursLookDifferent) {
    auto back0 = makeSheet("Png/retro_0", 60), back1 = makeSheet("Png/retro_1", 60);
    auto jolly0 = makeSheet("Png/jolly_0", 60), jolly1 = makeSheet("Png/jolly_1", 60);
    ASSERT_EQ(back0.size(), 2u);
    ASSERT_EQ(back1.size(), 2u);
    ASSERT_EQ(jolly0.size(), 2u);
    ASSERT_EQ(jolly1.size(), 2u);
    const size_t quarter = back0[0].argb.size() / 4;
    EXPECT_GT(differing(back0[0], back0[1]), quarter);
    EXPECT_GT(differing(back1[0], back1[1]), quarter);
    EXPECT_GT(differing(back0[0], back1[0]), quarter);
    EXPECT_GT(differing(jolly0[0], jolly0[1]), size_t(0));
    EXPECT_GT(differing(jolly0[0], jolly1[0]), size_t(0));
}

TEST(ArtCards, EveryFaceIsItsOwn) {
    for (const char* path : {"Png/cards", "Png/cards_big"}) {
        auto sheet = makeSheet(path, 40);
        std::set<std::vector<uint32_t>> distinct;
        for (const Picture& p : sheet) distinct.insert(p.argb);
        EXPECT_EQ(distinct.size(), sheet.size()) << path;
    }
}

TEST(ArtCards, CourtPanelsReadTheSameBothWaysUp) {
    // The lower figure is the upper one turned about the card's centre, landing on whole pixels: a
    // turned copy that is resampled or shifted shows as mismatches along every edge of the figure.
    // (The large faces show one larger figure, not turned.)
    for (float ppu : {40.0f, 60.0f, 90.0f, 150.0f}) {
        for (const char* path : {"Png/cards"}) {
            auto sheet = makeSheet(path, ppu);
            for (int suit = 0; suit < 4; ++suit) {
                for (int value = 11; value <= 13; ++value) {
                    SCOPED_TRACE(std::string(path) + " value " + std::to_string(value) + " suit " +
                                 std::to_string(suit) + " at " + std::to_string(ppu));
                    const Picture& p = sheet[value + 13 * suit - 1];
                    // The body spans pixels 2 .. width-3, so pixel (x, y) turns onto (W-1-x, H-1-y).
                    const int W = p.width, H = p.height;
                    int n = 0, off = 0;
                    // The panel's inside, a little within its frame, on the upper half only.
                    for (int y = int(2 + 0.50 * ppu); y < H / 2; ++y) {
                        for (int x = int(2 + 0.33 * ppu); x < W - int(2 + 0.33 * ppu); ++x) {
                            uint32_t a = at(p, x, y), b = at(p, W - 1 - x, H - 1 - y);
                            int d = std::abs(R(a) - R(b)) + std::abs(G(a) - G(b)) + std::abs(B(a) - B(b));
                            ++n;
                            off += d > 90;  // above the faint background hatch, whose phase may differ
                        }
                    }
                    ASSERT_GT(n, 0);
                    EXPECT_LT(off, n / 50);
                }
            }
        }
    }
}

TEST(ArtCards, JokerWordsStandClear) {
    // Around each JOLLY word, across the card between the corner marks, there is only the card and
    // the word: every pixel a blend of the card's near-white and one ink. The figure's outlines or
    // motley reaching in would not be.
    for (float ppu : {40.0f, 90.0f, 150.0f}) {
        for (const char* path : {"Png/jolly_0", "Png/jolly_1"}) {
            auto sheet = makeSheet(path, ppu);
            for (size_t i = 0; i < sheet.size(); ++i) {
                const Picture& p = sheet[i];
                for (bool lower : {false, true}) {
                    SCOPED_TRACE(std::string(path) + " " + std::to_string(i) + (lower ? " lower" : " upper") +
                                 " at " + std::to_string(ppu));
                    // The word's ink lies within 0.07 .. 0.23 of the edge; keep a clear 0.05 below it.
                    const double y0 = lower ? 1.80 - 0.28 : 0.04, y1 = lower ? 1.76 : 0.28;
                    std::vector<uint32_t> px;
                    for (int y = int(2 + y0 * ppu); y < int(2 + y1 * ppu); ++y)
                        for (int x = int(2 + 0.36 * ppu); x < int(2 + 0.94 * ppu); ++x) px.push_back(at(p, x, y));
                    // The ink: the pixel farthest from white.
                    auto dist = [](uint32_t v) { return 3 * 255 - R(v) - G(v) - B(v); };
                    uint32_t ink = *std::max_element(px.begin(), px.end(),
                                                     [&](uint32_t a, uint32_t b) { return dist(a) < dist(b); });
                    const double ir = 255 - R(ink), ig = 255 - G(ink), ib = 255 - B(ink);
                    const double len2 = ir * ir + ig * ig + ib * ib;
                    ASSERT_GT(len2, 100.0 * 100.0) << "no word found";
                    int stray = 0;
                    for (uint32_t v : px) {
                        const double vr = 255 - R(v), vg = 255 - G(v), vb = 255 - B(v);
                        const double t = std::clamp((vr * ir + vg * ig + vb * ib) / len2, 0.0, 1.0);
                        const double e = std::hypot(vr - t * ir, vg - t * ig, vb - t * ib);
                        stray += e > 40;
                    }
                    EXPECT_EQ(stray, 0);
                }
            }
        }
    }
}

TEST(ArtCards, WorldSizeKeptAtEveryScale) {
    for (float ppu : {40.0f, 60.0f, 90.0f, 150.0f}) {
        SCOPED_TRACE(ppu);
        for (const char* path : CARD_SHEETS) {
            const auto sheet = makeSheet(path, ppu);
            const Picture& p = sheet.front();
            EXPECT_NEAR((p.width - 4) / p.pixelsPerUnit, 1.30, 0.51 / ppu);
            EXPECT_NEAR((p.height - 4) / p.pixelsPerUnit, 1.80, 0.51 / ppu);
        }
        const auto tables = makeSheet("Png/tavolo", ppu);
        const Picture& t = tables.front();
        EXPECT_NEAR(t.worldWidth(), 24.0, 0.51 / t.pixelsPerUnit);
        EXPECT_NEAR(t.worldHeight(), 13.5, 0.51 / t.pixelsPerUnit);
    }
}

TEST(ArtPixels, SameCallSamePixels) {
    // The engine may drop a sheet and make it again at another size and back: it must match.
    for (const char* path : {"Png/tavolo", "Png/cards", "Png/retro_1"}) {
        auto a = makeSheet(path, 40), b = makeSheet(path, 40);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(differing(a[i], b[i]), 0u) << path << " " << i;
    }
}

TEST(ArtPixels, TableSurfacesOpaqueAndDistinct) {
    auto tables = makeSheet("Png/tavolo", 40);
    for (const Picture& t : tables)
        EXPECT_TRUE(std::all_of(t.argb.begin(), t.argb.end(), [](uint32_t v) { return A(v) == 255; }));
    for (size_t i = 0; i < tables.size(); ++i)
        for (size_t j = i + 1; j < tables.size(); ++j) EXPECT_GT(differing(tables[i], tables[j]), tables[i].argb.size() / 2);
}

}  // namespace
