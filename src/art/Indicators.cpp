#include "art/Sheets.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// The glow lies behind a hand: the table stretches it to the hand's cards plus a fringe, so its
// picture is drawn for a typical hand. South and north: a row of cards; west and east: a column.
constexpr double ROW_LENGTH = 16.0, COLUMN_LENGTH = 7.5;
constexpr double ACROSS = 1.80;  // a card's height, the row's thickness
constexpr double FRINGE = 0.25;  // the glow beyond the cards' edges
constexpr double CORNER = 0.10;

double smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

}  // namespace

PictureSize turnIndicatorSize(float ppu, int seat) {
    const bool column = seat == 1 || seat == 3;
    const double length = (column ? COLUMN_LENGTH : ROW_LENGTH) + 2 * FRINGE, thick = ACROSS + 2 * FRINGE;
    const double wu = column ? thick : length, hu = column ? length : thick;
    return {std::max(8, int(std::lround(wu * ppu))), std::max(8, int(std::lround(hu * ppu))), ppu};
}

std::vector<Picture> turnIndicator(float ppu, int seat) {
    // Under the cards the glow is even; beyond their edges it melts into the table, so what shows is
    // a warm halo around the hand of the seat whose turn it is, with a line of light between cards.
    const bool column = seat == 1 || seat == 3;
    const double length = (column ? COLUMN_LENGTH : ROW_LENGTH) + 2 * FRINGE, thick = ACROSS + 2 * FRINGE;
    const double wu = column ? thick : length, hu = column ? length : thick;
    const int w = turnIndicatorSize(ppu, seat).width, h = turnIndicatorSize(ppu, seat).height;
    Canvas c(w, h, ppu);
    uint32_t* px = c.pixels();
    const Rgb core = rgb(0xFFF1C0), rim = rgb(0xFFAE34);
    // the inner box, inset by the fringe, with slightly rounded corners
    const double ix = wu / 2 - FRINGE - CORNER, iy = hu / 2 - FRINGE - CORNER;
    for (int j = 0; j < h; ++j) {
        const double y = std::abs((j + 0.5) / h * hu - hu / 2);
        for (int i = 0; i < w; ++i) {
            const double x = std::abs((i + 0.5) / w * wu - wu / 2);
            const double dx = std::max(0.0, x - ix), dy = std::max(0.0, y - iy);
            const double d = std::sqrt(dx * dx + dy * dy) - CORNER;  // outside the inner box when > 0
            const double t = std::clamp(d / FRINGE, 0.0, 1.0);
            // faint under the cards (it shows in the gaps between them), brightest at their edges,
            // then fading out
            const double alpha = d <= 0 ? 0.3 + 0.65 * smooth(1 + d / 0.1) : 0.95 * std::pow(1 - smooth(t), 0.85);
            const Rgb col = mix(core, rim, std::min(1.0, std::max(0.0, t) * 1.4));
            px[size_t(j) * w + i] = alpha > 0 ? premultiply(col.r, col.g, col.b, alpha) : 0;
        }
    }
    std::vector<Picture> sheet;
    sheet.push_back(c.take());
    return sheet;
}

}  // namespace art
