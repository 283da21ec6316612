#include "art/Sheets.hpp"

#include <cmath>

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

void lattice(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1) {
    const double step = 0.078;
    const double w = x1 - x0, h = y1 - y0;
    Rgb light = shade(base, 1.55), dark = shade(base, 0.72);
    // A darker lattice half a step off, then the light one, give the woven look of printed backs.
    for (int pass = 0; pass < 2; ++pass) {
        double off = pass ? 0 : step / 2;
        setColor(cr, pass ? light : dark, pass ? 0.9 : 0.8);
        cairo_set_line_width(cr, hairline(cr, pass ? 0.010 : 0.016));
        for (double d = -h; d < w + h; d += step) {
            cairo_move_to(cr, x0 + d + off, y0);
            cairo_line_to(cr, x0 + d + off + h, y1);
            cairo_move_to(cr, x0 + d + off, y1);
            cairo_line_to(cr, x0 + d + off + h, y0);
        }
        cairo_stroke(cr);
    }
    // Pearls where the light lines cross.
    setColor(cr, light);
    const int n = int((w + h) / step) + 2;
    for (int a = -n; a <= n; ++a) {
        for (int b = -n; b <= n; ++b) {
            double u = (a * step + b * step - h) / 2, v = (b * step - a * step + h) / 2;
            if (u < -step || u > w + step || v < -step || v > h + step) continue;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x0 + u, y0 + v, 0.011, 0, 2 * M_PI);
        }
    }
    cairo_fill(cr);
}

void rosettes(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1) {
    const double step = 0.13;
    Rgb light = mix(base, GOLD, 0.75);
    cairo_set_line_width(cr, hairline(cr, 0.008));
    setColor(cr, shade(base, 0.7), 0.9);
    // Diagonal grid of fine dark lines behind the rosettes.
    for (double d = -(y1 - y0); d < (x1 - x0) + (y1 - y0); d += step / 2) {
        cairo_move_to(cr, x0 + d, y0);
        cairo_line_to(cr, x0 + d + (y1 - y0), y1);
        cairo_move_to(cr, x0 + d, y1);
        cairo_line_to(cr, x0 + d + (y1 - y0), y0);
    }
    cairo_stroke(cr);
    setColor(cr, light, 0.95);
    cairo_set_line_width(cr, hairline(cr, 0.009));
    int row = 0;
    for (double y = y0; y < y1 + step; y += step * 0.5, ++row) {
        double shift = (row % 2) ? step / 2 : 0;
        for (double x = x0 - step + shift; x < x1 + step; x += step) {
            const double r = step * 0.21;
            for (int i = 0; i < 4; ++i) {
                double a = i * M_PI / 2 + M_PI / 4;
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + r * std::cos(a), y + r * std::sin(a), r, 0, 2 * M_PI);
            }
        }
    }
    cairo_stroke(cr);
    setColor(cr, light);
    row = 0;
    for (double y = y0; y < y1 + step; y += step * 0.5, ++row) {
        double shift = (row % 2) ? step / 2 : 0;
        for (double x = x0 - step + shift; x < x1 + step; x += step) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 0.012, 0, 2 * M_PI);
        }
    }
    cairo_fill(cr);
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
        suitPath(cr, s, at[s].x, at[s].y, 0.105, s == 2);
        setColor(cr, light);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawBack(cairo_t* cr, float ppu, int colour, int pack) {
    Rgb base = backColour(colour, pack);
    cairo_save(cr);
    cardBody(cr, ppu, true);
    const double x0 = BORDER, y0 = BORDER, x1 = CARD_W - BORDER, y1 = CARD_H - BORDER;
    roundedRect(cr, x0, y0, x1 - x0, y1 - y0, CARD_R * 0.6);
    cairo_pattern_t* g = cairo_pattern_create_radial(CARD_W / 2, CARD_H / 2, 0.1, CARD_W / 2, CARD_H / 2, 1.0);
    Rgb hi = shade(base, 1.12), lo = shade(base, 0.82);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    if (colour == 0)
        lattice(cr, base, x0, y0, x1, y1);
    else
        rosettes(cr, base, x0, y0, x1, y1);
    cairo_restore(cr);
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
    cardBorder(cr, ppu);
}

}  // namespace

std::vector<Picture> backs(float ppu, int colour) {
    std::vector<Picture> sheet;
    for (int pack = 0; pack < 2; ++pack) {
        CardCanvas c(ppu);
        drawBack(c.cr(), ppu, colour, pack);
        sheet.push_back(c.take());
    }
    return sheet;
}

}  // namespace art
