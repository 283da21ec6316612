#pragma once

// The score sheet's chart: each seat's running total hand by hand, with the match's limit drawn
// across. Its data travels in the picture's path, so the back end draws it at the window's own
// resolution like every other picture, and a changed sheet is simply another picture.

#include <string>
#include <string_view>
#include <vector>

#include "art/Picture.hpp"

namespace art {

inline constexpr const char* kChartPrefix = "Png/grafico/";
inline constexpr double CHART_W = 520, CHART_H = 420;  // canvas units
inline constexpr int kChartMaxHands = 200;
inline constexpr int kChartMaxPoints = 10000;

struct ChartLine {
    int seat = 0;             // 0..3: picks its colour
    std::vector<int> totals;  // after each hand; the line starts at 0 before the first
    bool out = false;         // ends with a cross
    bool operator==(const ChartLine&) const = default;
};
struct ChartData {
    int limit = 101;
    std::vector<ChartLine> lines;
    bool operator==(const ChartData&) const = default;
};

// The seats' inks, shared by the chart's lines and the sheet's column heads (0xRRGGBB).
inline constexpr unsigned kSeatInk[4] = {0xF2C14E, 0x7CC4F0, 0xF28A74, 0x93DB8E};

std::string chartPath(const ChartData& data);
// false on anything malformed or out of bounds (a path is outside input to the sheet maker)
bool parseChartPath(std::string_view path, ChartData& out);

std::vector<Picture> scoreChart(std::string_view path, float scale);
std::vector<PictureSize> scoreChartSizes(std::string_view path, float scale);

}  // namespace art
