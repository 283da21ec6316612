/*
 * Makes two overlays for cards, each returned as a sheet of one picture: a small badge bearing a
 * suit, and a glow that follows a card's edge. The badge is laid out in units of MARKER inside a
 * pixel margin, with markerSize() as the one source of its dimensions; the glow uses the card's
 * own frame and outline.
 */
#include "art/Sheets.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr double MARKER = 0.30;  // world units before the card's 1.5 scale

}  // namespace

// The margin is added in pixels after rounding, so it does not grow with ppu: at 100 the side is
// 30 plus two margins.
PictureSize markerSize(float ppu) {
    const int side = int(std::lround(MARKER * ppu)) + 2 * CARD_MARGIN;
    return {side, side, ppu};
}

std::vector<Picture> suitMarker(float ppu, int suit) {
    const int body = markerSize(ppu).width - 2 * CARD_MARGIN;
    Canvas c(body + 2 * CARD_MARGIN, body + 2 * CARD_MARGIN, ppu);
    cairo_t* cr = c.cr();
    // Moved before scaling, since CARD_MARGIN counts pixels.
    cairo_translate(cr, CARD_MARGIN, CARD_MARGIN);
    cairo_scale(cr, body / MARKER, body / MARKER);
    const double m = 0.018, r = 0.075;
    // A soft shadow under the badge lifts it off any card it stands on.
    for (int i = 3; i >= 1; --i) {
        double g = 0.006 * i;
        // Three stacked layers darken towards the badge; the widest reaches y = 0.3024, just past
        // the body and into the margin.
        roundedRect(cr, m - g * 0.5, m + 0.006 - g * 0.2, MARKER - 2 * m + g, MARKER - 2 * m + g, r + g);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.10);
        cairo_fill(cr);
    }
    roundedRect(cr, m, m, MARKER - 2 * m, MARKER - 2 * m - 0.006, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, m, 0, MARKER - m);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.93, 0.92, 0.90);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(cr);
    setColor(cr, GOLD_DARK);
    cairo_set_line_width(cr, hairline(cr, 0.008));
    cairo_stroke(cr);
    double h = suit == 3 ? 0.19 : 0.175;
    fillSuit(cr, suit, MARKER / 2, MARKER / 2 - 0.003, h);
    std::vector<Picture> sheet;
    sheet.push_back(c.take());
    return sheet;
}

std::vector<Picture> highlight(float ppu) {
    // A glow along the inside of the card's edge, leaving its face readable; the game shows it at
    // 40 % opacity over the card.
    CardCanvas c(ppu);
    cairo_t* cr = c.cr();
    const Rgb glow = rgb(0xFFD257);
    roundedRect(cr, 0, 0, CARD_W, CARD_H, CARD_R);
    cairo_clip(cr);
    const int steps = 10;
    const double depth = 0.16;
    // Each stroke is 0.0256 wide but they lie 0.016 apart, so neighbours overlap and the glow
    // shows no gaps.
    cairo_set_line_width(cr, depth / steps * 1.6);
    for (int i = steps - 1; i >= 0; --i) {
        double t = double(i) / steps;  // 0 at the rim
        double inset = depth * t;
        // Fades quickly inwards: 0.85 at the rim, about 0.19 halfway, almost nothing at the last
        // step.
        double a = std::pow(1.0 - t, 2.2) * 0.85;
        roundedRect(cr, inset, inset, CARD_W - 2 * inset, CARD_H - 2 * inset, std::max(0.01, CARD_R - inset * 0.3));
        setColor(cr, glow, a);
        cairo_stroke(cr);
    }
    double lw = hairline(cr, 0.022);
    // Set in by half its width, so the bright line's outer edge meets the card's edge and the clip
    // doesn't thin it.
    roundedRect(cr, lw / 2, lw / 2, CARD_W - lw, CARD_H - lw, CARD_R - lw / 2);
    cairo_set_line_width(cr, lw);
    setColor(cr, shade(glow, 1.3));
    cairo_stroke(cr);
    std::vector<Picture> sheet;
    sheet.push_back(c.take());
    return sheet;
}

}  // namespace art
