/*
 * Draws the title picture once per table colour: a fan of three small cards, then "Scala" and "40"
 * in outlined, shaded letters. logos() takes its pixel size from logoSize(), so a size asked for
 * in advance agrees with the picture, and all drawing happens in a frame 3.0 wide and 1.0 high.
 * The words are measured before they are drawn, because their common height depends on how wide
 * they come out together.
 */
#include "art/Sheets.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr double LOGO_W = 3.0, LOGO_H = 1.0;

struct LogoTint {
    Rgb outline, goldTop, goldBottom, number;
};

// The same gold lettering on every table, edged in the table's own darkest shade so that it sits in
// the cloth rather than on it.
LogoTint tintFor(int table) {
    static const LogoTint tints[TABLE_COLOURS] = {
        {rgb(0x0A2A17), rgb(0xFFE9A0), rgb(0xC9931F), rgb(0xFFF8EA)},
        {rgb(0x0A1B38), rgb(0xFFEFB8), rgb(0xD3A23A), rgb(0xFFFFFF)},
        {rgb(0x33070D), rgb(0xFFE7A0), rgb(0xC68D1C), rgb(0xFFF5E6)},
        {rgb(0x2A170A), rgb(0xFFF3CF), rgb(0xE0B25A), rgb(0xFFFBF0)},
    };
    return tints[table % TABLE_COLOURS];
}

// Works in the card's own frame, origin at its centre, so the shadow, drawn first, tilts along
// with the card.
void miniCard(cairo_t* cr, double cx, double cy, double angle, int suit, const LogoTint& t) {
    const double w = 0.34, h = 0.47;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    roundedRect(cr, -w / 2 + 0.02, -h / 2 + 0.03, w, h, 0.04);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    roundedRect(cr, -w / 2, -h / 2, w, h, 0.04);
    setColor(cr, rgb(0xFFFDF8));
    cairo_fill_preserve(cr);
    setColor(cr, t.outline);
    cairo_set_line_width(cr, hairline(cr, 0.014));
    cairo_stroke(cr);
    fillSuit(cr, suit, 0, 0.02, 0.22);
    cairo_restore(cr);
}

// Ink width of the text when a capital "S" is h high; lettering() passes the same "S", so measured
// and drawn widths belong together.
double inkWidth(const char* text, double h) {
    Ink i = textInk(Font::Title, text), ref = textInk(Font::Title, "S");
    return (i.x1 - i.x0) * h / (ref.y1 - ref.y0);
}

void lettering(cairo_t* cr, const char* text, double x, double y, double h, Rgb top, Rgb bottom,
               const LogoTint& t) {
    auto path = [&](double dx, double dy) { textPath(cr, Font::Title, text, x + dx, y + dy, h, 0, 1.0, "S"); };
    path(0.03, 0.045);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_set_line_width(cr, 0.07);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    path(0, 0);
    setColor(cr, t.outline);
    // Half of this stroke lies inside the letters and the fill below covers it, leaving about
    // 0.0325 showing outside. Filling first would thin the letters.
    cairo_set_line_width(cr, 0.065);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill(cr);
}

}  // namespace

PictureSize logoSize(float ppu) {
    return {std::max(1, int(std::lround(LOGO_W * ppu))), std::max(1, int(std::lround(LOGO_H * ppu))), ppu};
}

std::vector<Picture> logos(float ppu) {
    std::vector<Picture> sheet;
    for (int table = 0; table < TABLE_COLOURS; ++table) {
        const LogoTint t = tintFor(table);
        const int w = logoSize(ppu).width, h = logoSize(ppu).height;
        Canvas c(w, h, ppu);
        cairo_t* cr = c.cr();
        // Scales by the rounded size, not by ppu, so the frame fills the canvas exactly: at ppu
        // 33.5 it is 101 x 34 pixels.
        cairo_scale(cr, w / LOGO_W, h / LOGO_H);
        miniCard(cr, 0.30, 0.52, -0.38, 1, t);
        miniCard(cr, 0.42, 0.46, -0.05, 2, t);
        miniCard(cr, 0.56, 0.50, 0.30, 0, t);
        // The words take what the card fan leaves, at most half the logo's height.
        const double left = 0.84, room = LOGO_W - left - 0.07, gap = 0.30;
        // Both widths and the gap grow with the height, so one division finds the largest height
        // that fits. With widths of 3.0 and 1.2 at height 1, 2.09 / 4.5 gives 0.464; shorter words
        // would stop at 0.50.
        const double th = std::min(0.50, room / (inkWidth("Scala", 1) + gap + inkWidth("40", 1)));
        const double top = (LOGO_H - th) / 2;
        lettering(cr, "Scala", left, top, th, t.goldTop, t.goldBottom, t);
        lettering(cr, "40", left + inkWidth("Scala", th) + gap * th, top, th, t.number,
                  mix(t.number, t.goldBottom, 0.45), t);
        sheet.push_back(c.take());
    }
    return sheet;
}

}  // namespace art
