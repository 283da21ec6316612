// The score sheet's chart: its data read back from the path, malformed or oversized paths refused,
// and the picture showing the limit and each seat's line where they belong.
#include <gtest/gtest.h>

#include <cmath>

#include "art/Chart.hpp"
#include "art/Picture.hpp"

namespace {

uint32_t pixel(const Picture& p, double ux, double uy) {
    const int x = int(ux * p.width / art::CHART_W), y = int(uy * p.height / art::CHART_H);
    return p.argb[size_t(y) * size_t(p.width) + size_t(x)];
}
int R(uint32_t c) { return (c >> 16) & 255; }
int G(uint32_t c) { return (c >> 8) & 255; }
int B(uint32_t c) { return c & 255; }

}  // namespace

TEST(ScoreChart, PathReadsBackAndRefusesDamage) {
    art::ChartData d;
    d.limit = 201;
    d.lines = {{0, {0, 12, 40}, false}, {2, {30, 75, 230}, true}, {3, {}, false}};
    art::ChartData back;
    ASSERT_TRUE(art::parseChartPath(art::chartPath(d), back));
    EXPECT_EQ(back, d);

    std::string many = std::string(art::kChartPrefix) + "101/0:";
    for (int i = 0; i <= art::kChartMaxHands; ++i) many += (i ? ",1" : "1");
    for (const std::string bad : {"Png/grafico/", "Png/grafico/101", "Png/grafico/0/", "Png/grafico/101/4:1",
                                  "Png/grafico/101/0:1,,2", "Png/grafico/101/0:1;0:2", "Png/grafico/101/0:-3",
                                  "Png/grafico/101/0:99999", "Png/grafico/101/0:1x2", "Png/grafico/101/0:1;1:2;2:3;3:4;0:5",
                                  "Png/grafico/101/0:1 ", "Png/altro/101/"}) {
        art::ChartData untouched = d;
        EXPECT_FALSE(art::parseChartPath(bad, untouched)) << bad;
        EXPECT_EQ(untouched, d);
    }
    EXPECT_FALSE(art::parseChartPath(many, back));
    EXPECT_TRUE(makeSheet("Png/grafico/101/0:1,,2", 1.0f).empty());
    EXPECT_TRUE(sheetSizes("Png/grafico/101/0:1,,2", 1.0f).empty());
}

TEST(ScoreChart, DrawnAtItsSizeWithTheLimitAndTheLines) {
    for (float scale : {1.0f, 1.5f, 2.0f}) {
        const std::string path = "Png/grafico/101/0:50,100;2:0,0";
        ASSERT_TRUE(sheetUsesCanvasUnits(path));
        const std::vector<Picture> sheet = makeSheet(path, scale);
        const std::vector<PictureSize> sizes = sheetSizes(path, scale);
        ASSERT_EQ(sheet.size(), 1u);
        ASSERT_EQ(sizes.size(), 1u);
        const Picture& p = sheet[0];
        EXPECT_EQ(p.width, sizes[0].width);
        EXPECT_EQ(p.height, sizes[0].height);
        EXPECT_EQ(p.width, int(std::lround(art::CHART_W * scale)));
        // the plot runs from 56 to 496 across and from 376 (0 points) up to 22 (its top)
        auto yOf = [](double v, double top) { return 376.0 - (376.0 - 22.0) * v / top; };
        const double top = 120;  // the limit and a tenth, rounded up to the grid of 20
        // the limit's dashes are red, a little right of the left edge
        const uint32_t limit = pixel(p, 60, yOf(101, top));
        EXPECT_GT(R(limit), 180);
        EXPECT_LT(G(limit), 120);
        // south's line climbs through (1 hand, 50 points): its gold ink
        const uint32_t south = pixel(p, 56 + 440.0 / 2, yOf(50, top));
        EXPECT_GT(R(south), 200);
        EXPECT_GT(G(south), 150);
        EXPECT_LT(B(south), 120);
        // north stays on 0: its coral ink on the bottom line, half way
        const uint32_t north = pixel(p, 56 + 440.0 * 0.75, yOf(0, top));
        EXPECT_GT(R(north), 200);
        EXPECT_LT(G(north), 170);
    }
}
