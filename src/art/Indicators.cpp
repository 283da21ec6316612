#include "art/Sheets.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr double LONG_SIDE[2] = {7.0, 5.0};  // south and north, west and east
constexpr double THICKNESS = 0.35;

}  // namespace

std::vector<Picture> turnIndicator(float ppu, int seat) {
    // The picture's middle line lies on the screen edge, so only its inner half shows: a glow that
    // is brightest at the edge and fades into the table and towards both ends.
    const bool across = seat == 1 || seat == 3;
    const double length = LONG_SIDE[across ? 1 : 0];
    const int along = std::max(8, int(std::lround(length * ppu)));
    const int thick = std::max(4, int(std::lround(THICKNESS * ppu)));
    Canvas c(across ? thick : along, across ? along : thick, ppu);
    uint32_t* px = c.pixels();
    const Rgb core = rgb(0xFFF4C8), rim = rgb(0xFFB43A);
    std::vector<double> endFade(along);
    for (int i = 0; i < along; ++i) {
        double t = (i + 0.5) / along;                      // 0..1 along the bar
        double e = std::clamp(std::min(t, 1 - t) / 0.22, 0.0, 1.0);
        endFade[i] = e * e * (3 - 2 * e);
    }
    for (int j = 0; j < thick; ++j) {
        double s = std::abs((j + 0.5) / thick * 2 - 1);   // 0 on the middle line, 1 at the sides
        // A bright band along the edge that melts into the table.
        double f = std::clamp((s - 0.12) / 0.88, 0.0, 1.0);
        double a = std::pow(1 - f * f * (3 - 2 * f), 1.4);
        Rgb col = mix(core, rim, std::min(1.0, s * 1.3));
        for (int i = 0; i < along; ++i) {
            double alpha = a * endFade[i] * 0.95;
            uint32_t v = premultiply(col.r, col.g, col.b, alpha);
            if (across)
                px[size_t(i) * thick + j] = v;
            else
                px[size_t(j) * along + i] = v;
        }
    }
    std::vector<Picture> sheet;
    sheet.push_back(c.take());
    return sheet;
}

}  // namespace art
