#include "art/Sheets.hpp"

#include <cmath>
#include <functional>

namespace art {

namespace {

constexpr double BORDER = 0.065;  // white edge around the printed field, as on real backs

// Colour 0 is the classic red and blue lattice; colour 1 a rosette pattern in green and plum.
Rgb backColour(int colour, int pack) {
    static const Rgb table[CARD_COLOURS][2] = {
        {rgb(0xB3202E), rgb(0x1E4B93)},
        {rgb(0x1B6B45), rgb(0x5E2A72)},
    };
    return table[colour % CARD_COLOURS][pack & 1];
}

// The patterns are drawn once as a tile of whole pixels and repeated: hundreds of strokes per card
// would make the backs the slowest pictures of the game.
void fillTiled(cairo_t* cr, double cell, double x0, double y0, const std::function<void(cairo_t*, double)>& draw) {
    cairo_pattern_t* pat = tilePattern(cr, cell, x0, y0, draw);
    cairo_set_source(cr, pat);
    cairo_pattern_destroy(pat);
    cairo_fill_preserve(cr);
}

void lattice(cairo_t* cr, Rgb base, double x0, double y0) {
    const Rgb light = shade(base, 1.55), dark = shade(base, 0.72);
    fillTiled(cr, 0.078, x0, y0, [&](cairo_t* t, double c) {
        // A darker lattice half a cell off under the light one gives the woven look of printed backs.
        for (int pass = 0; pass < 2; ++pass) {
            double off = pass ? 0 : c / 2;
            setColor(t, pass ? light : dark, pass ? 0.9 : 0.8);
            cairo_set_line_width(t, hairline(t, pass ? 0.010 : 0.016));
            for (double o : {-c, 0.0, c}) {
                cairo_move_to(t, o + off, 0);
                cairo_line_to(t, o + off + c, c);
                cairo_move_to(t, o + off, c);
                cairo_line_to(t, o + off + c, 0);
            }
            cairo_stroke(t);
        }
        // Pearls where the light lines cross: the corners and the middle of the cell.
        setColor(t, light);
        for (Pt p : {Pt{0, 0}, Pt{c, 0}, Pt{0, c}, Pt{c, c}, Pt{c / 2, c / 2}}) {
            cairo_new_sub_path(t);
            cairo_arc(t, p.x, p.y, 0.011, 0, 2 * M_PI);
        }
        cairo_fill(t);
    });
}

void rosettes(cairo_t* cr, Rgb base, double x0, double y0) {
    const Rgb light = mix(base, GOLD, 0.75), dark = shade(base, 0.7);
    fillTiled(cr, 0.13, x0, y0, [&](cairo_t* t, double c) {
        setColor(t, dark, 0.8);
        cairo_set_line_width(t, hairline(t, 0.006));
        for (double o : {-c, -c / 2, 0.0, c / 2, c}) {
            cairo_move_to(t, o, 0);
            cairo_line_to(t, o + c, c);
            cairo_move_to(t, o, c);
            cairo_line_to(t, o + c, 0);
        }
        cairo_stroke(t);
        // Four-leaved rosettes on the corners and in the middle of the cell.
        const Pt centres[5] = {{0, 0}, {c, 0}, {0, c}, {c, c}, {c / 2, c / 2}};
        const double r = c * 0.18;
        setColor(t, light, 0.7);
        cairo_set_line_width(t, hairline(t, 0.007));
        for (Pt p : centres) {
            for (int i = 0; i < 4; ++i) {
                double a = i * M_PI / 2 + M_PI / 4;
                cairo_new_sub_path(t);
                cairo_arc(t, p.x + r * std::cos(a), p.y + r * std::sin(a), r, 0, 2 * M_PI);
            }
        }
        cairo_stroke(t);
        setColor(t, light);
        for (Pt p : centres) {
            cairo_new_sub_path(t);
            cairo_arc(t, p.x, p.y, 0.012, 0, 2 * M_PI);
        }
        cairo_fill(t);
    });
}

void medallion(cairo_t* cr, Rgb base, int colour, int pack) {
    const double cx = CARD_W / 2, cy = CARD_H / 2;
    const double rx = 0.30, ry = 0.38;
    Rgb light = colour == 0 ? rgb(0xFFF8EC) : mix(GOLD, rgb(0xFFFFFF), 0.25);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_save(cr);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, shade(base, 0.8));
    cairo_fill_preserve(cr);
    setColor(cr, light);
    cairo_set_line_width(cr, hairline(cr, 0.018));
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_scale(cr, rx - 0.04, ry - 0.04);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_line_width(cr, hairline(cr, 0.007));
    cairo_stroke(cr);

    // The four suits around an eight-point star; the second pack turns the star by half a point.
    cairo_save(cr);
    if (pack) cairo_rotate(cr, M_PI / 8);
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8, r = (i % 2) ? 0.055 : 0.15;
        if (i == 0)
            cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        else
            cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    setColor(cr, light);
    cairo_fill(cr);
    cairo_restore(cr);
    const double d = 0.225;
    const Pt at[4] = {{0, -d * 1.12}, {d * 0.82, 0}, {0, d * 1.12}, {-d * 0.82, 0}};
    for (int s = 0; s < 4; ++s) {
        suitPath(cr, s, at[s].x, at[s].y, 0.105);
        setColor(cr, light);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawBack(cairo_t* cr, int colour, int pack) {
    Rgb base = backColour(colour, pack);
    cairo_save(cr);
    const double x0 = BORDER, y0 = BORDER, x1 = CARD_W - BORDER, y1 = CARD_H - BORDER;
    roundedRect(cr, x0, y0, x1 - x0, y1 - y0, CARD_R * 0.6);
    cairo_pattern_t* g = cairo_pattern_create_radial(CARD_W / 2, CARD_H / 2, 0.1, CARD_W / 2, CARD_H / 2, 1.0);
    Rgb hi = shade(base, 1.12), lo = shade(base, 0.82);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(cr);
    if (colour == 0)
        lattice(cr, base, x0, y0);
    else
        rosettes(cr, base, x0, y0);
    cairo_new_path(cr);
    // Inner frame.
    Rgb frame = colour == 0 ? rgb(0xFFF8EC) : mix(GOLD, rgb(0xFFFFFF), 0.2);
    setColor(cr, frame);
    cairo_set_line_width(cr, hairline(cr, 0.012));
    roundedRect(cr, x0 + 0.035, y0 + 0.035, x1 - x0 - 0.07, y1 - y0 - 0.07, CARD_R * 0.45);
    cairo_stroke(cr);
    setColor(cr, shade(base, 0.6));
    cairo_set_line_width(cr, hairline(cr, 0.006));
    roundedRect(cr, x0 + 0.006, y0 + 0.006, x1 - x0 - 0.012, y1 - y0 - 0.012, CARD_R * 0.55);
    cairo_stroke(cr);
    medallion(cr, base, colour, pack);
    cairo_restore(cr);
}

}  // namespace

std::vector<Picture> backs(float ppu, int colour) {
    std::vector<Picture> sheet;
    const Picture blank = blankCard(ppu);
    for (int pack = 0; pack < 2; ++pack) {
        CardCanvas c(ppu, &blank);
        drawBack(c.cr(), colour, pack);
        sheet.push_back(c.take());
    }
    return sheet;
}

}  // namespace art
