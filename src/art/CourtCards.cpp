#include "art/Sheets.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// One half of a double-ended court figure, drawn in its own frame: x from -0.5 to 0.5, y from 0 (top)
// to 0.85, where the half meets its upside-down twin.
constexpr double HALF_H = 0.85;
const Rgb OUTLINE = rgb(0x1B1B22);
constexpr double LINE = 0.0055;  // world units once the frame is scaled; hairline() keeps one pixel

struct Palette {
    Rgb robe, trim, hair;
};

Palette paletteFor(int value, int suit) {
    // The classic court colours (red, blue, gold, black), shuffled per suit so that the twelve
    // figures differ at a glance.
    static const Rgb RED = rgb(0xC0202F), BLUE = rgb(0x2450A6), BLACK = rgb(0x23262E), GREEN = rgb(0x2E7A4B);
    Rgb main[4] = {BLUE, BLACK, RED, RED};
    Rgb second[4] = {RED, RED, BLUE, GREEN};
    Rgb kingHair[4] = {rgb(0x7A4A22), rgb(0xE9E3D8), rgb(0xEDE6DA), rgb(0xA0522D)};
    Rgb jackHair[4] = {rgb(0x6B3F1F), rgb(0x3A2A1C), rgb(0xB5652B), rgb(0xD9A13A)};
    Rgb queenHair[4] = {rgb(0xE0A93A), rgb(0x5A3A22), rgb(0xD8A040), rgb(0x8E4A22)};
    if (value == 12) return {second[suit], main[suit], queenHair[suit]};
    if (value == 13) return {main[suit], second[suit], kingHair[suit]};
    return {main[suit], second[suit], jackHair[suit]};
}

double lw(double frameScale) { return LINE / frameScale; }

void robe(cairo_t* cr, const Palette& p, int value, double k) {
    mirrored(cr, {0, HALF_H},
             {{{-0.2, HALF_H}, {-0.4, HALF_H}, {-0.52, HALF_H}},
              {{-0.52, 0.74}, {-0.50, 0.62}, {-0.40, 0.57}},
              {{-0.31, 0.53}, {-0.18, 0.51}, {-0.09, 0.50}},
              {{-0.05, 0.50}, {-0.02, 0.50}, {0, 0.50}}});
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0.5, 0, HALF_H);
    Rgb lo = shade(p.robe, 0.8), hi = shade(p.robe, 1.15);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(cr);
    setColor(cr, OUTLINE);
    cairo_set_line_width(cr, hairline(cr, lw(k)));
    cairo_stroke(cr);

    // Shoulder bands in gold, the mark of a court figure.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 0.47, 0.66);
        cairo_curve_to(cr, side * 0.40, 0.60, side * 0.30, 0.57, side * 0.17, 0.56);
        cairo_line_to(cr, side * 0.17, 0.61);
        cairo_curve_to(cr, side * 0.29, 0.62, side * 0.38, 0.65, side * 0.45, 0.72);
        cairo_close_path(cr);
        fillOutlined(cr, GOLD, OUTLINE, lw(k));
        for (int d = 0; d < 3; ++d) {
            double t = 0.25 + d * 0.25;
            double x = side * (0.44 - t * 0.26), y = 0.655 - t * 0.07;
            cairo_arc(cr, x, y, 0.012, 0, 2 * M_PI);
            setColor(cr, p.trim);
            cairo_fill(cr);
        }
    }

    // The front of the garment differs by rank: ermine for the king, a laced bodice for the queen,
    // a striped doublet for the jack.
    cairo_rectangle(cr, -0.11, 0.52, 0.22, HALF_H - 0.52);
    if (value == 13) {
        fillOutlined(cr, rgb(0xFAF7F0), OUTLINE, lw(k));
        setColor(cr, OUTLINE);
        for (int i = 0; i < 6; ++i) {
            double y = 0.56 + i * 0.05, x = (i % 2 ? 0.045 : -0.045);
            cairo_move_to(cr, x, y - 0.012);
            cairo_line_to(cr, x + 0.012, y + 0.012);
            cairo_line_to(cr, x - 0.012, y + 0.012);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    } else if (value == 12) {
        fillOutlined(cr, p.trim, OUTLINE, lw(k));
        setColor(cr, GOLD);
        cairo_set_line_width(cr, hairline(cr, lw(k) * 1.4));
        for (int i = 0; i < 5; ++i) {
            double y = 0.56 + i * 0.06;
            cairo_move_to(cr, -0.09, y);
            cairo_line_to(cr, 0, y + 0.03);
            cairo_line_to(cr, 0.09, y);
            cairo_stroke(cr);
        }
    } else {
        fillOutlined(cr, GOLD, OUTLINE, lw(k));
        setColor(cr, p.trim);
        for (int i = 0; i < 3; ++i) {
            cairo_rectangle(cr, -0.11 + i * 0.08, 0.52, 0.045, HALF_H - 0.52);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, -0.11, 0.52, 0.22, HALF_H - 0.52);
        setColor(cr, OUTLINE);
        cairo_set_line_width(cr, hairline(cr, lw(k)));
        cairo_stroke(cr);
    }
}

void collar(cairo_t* cr, int value, const Palette& p, double k) {
    if (value == 12) {
        // Lace ruff: a fan of scallops around the neck.
        const double cy = 0.53;
        cairo_move_to(cr, -0.21, cy);
        for (int i = 0; i < 8; ++i) {
            double a0 = M_PI + i * M_PI / 8, a1 = M_PI + (i + 1) * M_PI / 8;
            double x1 = 0.21 * std::cos(a1), y1 = cy + 0.075 * std::sin(a1);
            double xm = 0.25 * std::cos((a0 + a1) / 2), ym = cy + 0.105 * std::sin((a0 + a1) / 2);
            cairo_curve_to(cr, xm, ym, xm, ym, x1, y1);
        }
        cairo_curve_to(cr, 0.12, cy + 0.07, -0.12, cy + 0.07, -0.21, cy);
        cairo_close_path(cr);
        fillOutlined(cr, rgb(0xFFFDF8), OUTLINE, lw(k));
        return;
    }
    if (value == 13) {
        // Gold chain of office over an ermine collar.
        cairo_move_to(cr, -0.24, 0.53);
        cairo_curve_to(cr, -0.14, 0.47, 0.14, 0.47, 0.24, 0.53);
        cairo_curve_to(cr, 0.14, 0.585, -0.14, 0.585, -0.24, 0.53);
        cairo_close_path(cr);
        fillOutlined(cr, rgb(0xFAF7F0), OUTLINE, lw(k));
        for (int i = -3; i <= 3; ++i) {
            double t = i / 3.5;
            cairo_arc(cr, t * 0.2, 0.555 + 0.025 * (1 - t * t), 0.016, 0, 2 * M_PI);
            fillOutlined(cr, GOLD, OUTLINE, lw(k) * 0.7);
        }
        return;
    }
    // The jack's plain falling collar.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 0, 0.49);
        cairo_line_to(cr, side * 0.19, 0.515);
        cairo_line_to(cr, side * 0.11, 0.59);
        cairo_line_to(cr, 0, 0.53);
        cairo_close_path(cr);
        fillOutlined(cr, rgb(0xFFFDF8), OUTLINE, lw(k));
    }
    (void)p;
}

void headAndFace(cairo_t* cr, int value, const Palette& p, double k) {
    // Hair behind the head.
    if (value == 12) {
        mirrored(cr, {0, 0.19},
                 {{{-0.13, 0.19}, {-0.18, 0.28}, {-0.18, 0.38}},
                  {{-0.18, 0.46}, {-0.22, 0.52}, {-0.25, 0.56}},
                  {{-0.15, 0.56}, {-0.10, 0.50}, {0, 0.50}}});
        fillOutlined(cr, p.hair, OUTLINE, lw(k));
    } else {
        mirrored(cr, {0, 0.2},
                 {{{-0.12, 0.2}, {-0.155, 0.27}, {-0.155, 0.36}},
                  {{-0.155, 0.42}, {-0.14, 0.46}, {-0.12, 0.48}},
                  {{-0.06, 0.48}, {-0.03, 0.48}, {0, 0.48}}});
        fillOutlined(cr, p.hair, OUTLINE, lw(k));
    }
    // Neck and face.
    cairo_rectangle(cr, -0.045, 0.42, 0.09, 0.09);
    setColor(cr, shade(SKIN, 0.92));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 0.335);
    cairo_scale(cr, 0.112, 0.132);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillOutlined(cr, SKIN, OUTLINE, lw(k));

    // Features: kept few and bold, since the whole face is a dozen pixels tall on a small window.
    setColor(cr, OUTLINE);
    cairo_set_line_width(cr, hairline(cr, lw(k) * 0.9));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * 0.045, 0.325);
        cairo_scale(cr, 0.021, 0.011);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
        cairo_move_to(cr, side * 0.075, 0.302);
        cairo_curve_to(cr, side * 0.06, 0.292, side * 0.035, 0.292, side * 0.02, 0.300);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 0.004, 0.33);
    cairo_line_to(cr, 0.016, 0.372);
    cairo_line_to(cr, -0.006, 0.376);
    cairo_stroke(cr);
    setColor(cr, rgb(0xF2A7A0), 0.55);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.07, 0.37, 0.022, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.07, 0.37, 0.022, 0, 2 * M_PI);
    cairo_fill(cr);

    if (value == 13) {
        // Beard and moustache in the hair colour.
        cairo_move_to(cr, -0.11, 0.35);
        cairo_curve_to(cr, -0.11, 0.45, -0.06, 0.52, 0, 0.535);
        cairo_curve_to(cr, 0.06, 0.52, 0.11, 0.45, 0.11, 0.35);
        cairo_curve_to(cr, 0.08, 0.40, 0.04, 0.395, 0, 0.40);
        cairo_curve_to(cr, -0.04, 0.395, -0.08, 0.40, -0.11, 0.35);
        cairo_close_path(cr);
        fillOutlined(cr, p.hair, OUTLINE, lw(k));
        setColor(cr, rgb(0xA3262E));
        cairo_move_to(cr, -0.022, 0.418);
        cairo_line_to(cr, 0.022, 0.418);
        cairo_set_line_width(cr, hairline(cr, lw(k) * 1.2));
        cairo_stroke(cr);
    } else {
        setColor(cr, rgb(0xB3242E));
        cairo_save(cr);
        cairo_translate(cr, 0, 0.412);
        cairo_scale(cr, 0.027, 0.010);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
        if (value == 11) {
            cairo_move_to(cr, -0.05, 0.398);
            cairo_curve_to(cr, -0.03, 0.388, 0.03, 0.388, 0.05, 0.398);
            setColor(cr, p.hair);
            cairo_set_line_width(cr, hairline(cr, lw(k) * 1.6));
            cairo_stroke(cr);
        }
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void headwear(cairo_t* cr, int value, const Palette& p, double k) {
    if (value == 13) {
        // Crown: velvet cap, three points with pearls, jewelled band.
        cairo_move_to(cr, -0.12, 0.22);
        cairo_curve_to(cr, -0.12, 0.10, 0.12, 0.10, 0.12, 0.22);
        cairo_close_path(cr);
        fillOutlined(cr, p.trim, OUTLINE, lw(k));
        cairo_move_to(cr, -0.145, 0.235);
        cairo_line_to(cr, -0.165, 0.10);
        cairo_line_to(cr, -0.075, 0.165);
        cairo_line_to(cr, 0, 0.065);
        cairo_line_to(cr, 0.075, 0.165);
        cairo_line_to(cr, 0.165, 0.10);
        cairo_line_to(cr, 0.145, 0.235);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0.07, 0, 0.24);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.88, 0.45);
        cairo_pattern_add_color_stop_rgb(g, 1, GOLD_DARK.r, GOLD_DARK.g, GOLD_DARK.b);
        cairo_set_source(cr, g);
        cairo_pattern_destroy(g);
        cairo_fill_preserve(cr);
        setColor(cr, OUTLINE);
        cairo_set_line_width(cr, hairline(cr, lw(k)));
        cairo_stroke(cr);
        for (double x : {-0.165, 0.0, 0.165}) {
            cairo_arc(cr, x, x == 0 ? 0.06 : 0.095, 0.02, 0, 2 * M_PI);
            fillOutlined(cr, rgb(0xFFFDF5), OUTLINE, lw(k) * 0.8);
        }
        roundedRect(cr, -0.15, 0.205, 0.30, 0.045, 0.01);
        fillOutlined(cr, GOLD, OUTLINE, lw(k));
        for (int i = -1; i <= 1; ++i) {
            cairo_arc(cr, i * 0.085, 0.2275, 0.016, 0, 2 * M_PI);
            fillOutlined(cr, i ? rgb(0x2456B8) : rgb(0xC8102E), OUTLINE, lw(k) * 0.6);
        }
        return;
    }
    if (value == 12) {
        // Tiara with five fleurons over the hair.
        cairo_move_to(cr, -0.13, 0.24);
        for (int i = 0; i < 5; ++i) {
            double x = -0.10 + i * 0.05;
            double top = (i == 2) ? 0.115 : (i == 1 || i == 3) ? 0.14 : 0.165;
            cairo_line_to(cr, x - 0.018, 0.205);
            cairo_curve_to(cr, x - 0.03, top, x + 0.03, top, x + 0.018, 0.205);
        }
        cairo_line_to(cr, 0.13, 0.24);
        cairo_curve_to(cr, 0.06, 0.225, -0.06, 0.225, -0.13, 0.24);
        cairo_close_path(cr);
        fillOutlined(cr, GOLD, OUTLINE, lw(k));
        for (int i = 0; i < 5; ++i) {
            double x = -0.10 + i * 0.05;
            double top = (i == 2) ? 0.115 : (i == 1 || i == 3) ? 0.14 : 0.165;
            cairo_arc(cr, x, top + 0.03, 0.011, 0, 2 * M_PI);
            setColor(cr, i % 2 ? rgb(0x2456B8) : rgb(0xC8102E));
            cairo_fill(cr);
        }
        return;
    }
    // The jack's beret with a feather sweeping to the side.
    cairo_move_to(cr, 0.06, 0.17);
    cairo_curve_to(cr, 0.16, 0.09, 0.30, 0.03, 0.38, 0.02);
    cairo_curve_to(cr, 0.30, 0.07, 0.20, 0.14, 0.10, 0.20);
    cairo_close_path(cr);
    fillOutlined(cr, rgb(0xFFFDF8), OUTLINE, lw(k));
    cairo_move_to(cr, -0.16, 0.25);
    cairo_curve_to(cr, -0.20, 0.13, 0.00, 0.08, 0.15, 0.15);
    cairo_curve_to(cr, 0.19, 0.17, 0.17, 0.24, 0.14, 0.25);
    cairo_close_path(cr);
    fillOutlined(cr, p.trim, OUTLINE, lw(k));
    roundedRect(cr, -0.15, 0.225, 0.29, 0.04, 0.015);
    fillOutlined(cr, GOLD, OUTLINE, lw(k));
}

void emblem(cairo_t* cr, int value, const Palette& p, double k) {
    const double x = 0.345;
    if (value == 13) {
        // Sword held upright.
        cairo_move_to(cr, x - 0.022, 0.60);
        cairo_line_to(cr, x - 0.022, 0.13);
        cairo_line_to(cr, x, 0.07);
        cairo_line_to(cr, x + 0.022, 0.13);
        cairo_line_to(cr, x + 0.022, 0.60);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(x - 0.022, 0, x + 0.022, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.96, 0.97, 1.0);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.66, 0.72);
        cairo_set_source(cr, g);
        cairo_pattern_destroy(g);
        cairo_fill_preserve(cr);
        setColor(cr, OUTLINE);
        cairo_set_line_width(cr, hairline(cr, lw(k)));
        cairo_stroke(cr);
        roundedRect(cr, x - 0.075, 0.595, 0.15, 0.03, 0.012);
        fillOutlined(cr, GOLD, OUTLINE, lw(k));
        cairo_save(cr);
        cairo_translate(cr, x, 0.655);
        cairo_scale(cr, 0.04, 0.03);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        fillOutlined(cr, SKIN, OUTLINE, lw(k));
        return;
    }
    if (value == 12) {
        // A rose on its stem.
        cairo_move_to(cr, x, 0.66);
        cairo_curve_to(cr, x - 0.03, 0.55, x + 0.02, 0.45, x, 0.36);
        setColor(cr, rgb(0x2F6B35));
        cairo_set_line_width(cr, hairline(cr, 0.014));
        cairo_stroke(cr);
        cairo_move_to(cr, x - 0.005, 0.52);
        cairo_curve_to(cr, x - 0.06, 0.50, x - 0.09, 0.46, x - 0.085, 0.43);
        cairo_curve_to(cr, x - 0.04, 0.44, x - 0.01, 0.48, x - 0.005, 0.52);
        fillOutlined(cr, rgb(0x3E8A45), OUTLINE, lw(k) * 0.8);
        for (int i = 0; i < 5; ++i) {
            double a = -M_PI / 2 + i * 2 * M_PI / 5;
            cairo_arc(cr, x + 0.035 * std::cos(a), 0.325 + 0.035 * std::sin(a), 0.034, 0, 2 * M_PI);
            fillOutlined(cr, rgb(0xD2283A), OUTLINE, lw(k) * 0.8);
        }
        cairo_arc(cr, x, 0.325, 0.024, 0, 2 * M_PI);
        fillOutlined(cr, GOLD, OUTLINE, lw(k) * 0.8);
        cairo_save(cr);
        cairo_translate(cr, x, 0.66);
        cairo_scale(cr, 0.04, 0.03);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        fillOutlined(cr, SKIN, OUTLINE, lw(k));
        return;
    }
    // Halberd: shaft, spear point and axe blade.
    cairo_rectangle(cr, x - 0.012, 0.12, 0.024, HALF_H - 0.12);
    fillOutlined(cr, rgb(0x8A5A2B), OUTLINE, lw(k));
    cairo_move_to(cr, x, 0.02);
    cairo_line_to(cr, x + 0.03, 0.10);
    cairo_line_to(cr, x + 0.012, 0.14);
    cairo_line_to(cr, x - 0.012, 0.14);
    cairo_line_to(cr, x - 0.03, 0.10);
    cairo_close_path(cr);
    fillOutlined(cr, rgb(0xD9DEE6), OUTLINE, lw(k));
    cairo_move_to(cr, x - 0.012, 0.15);
    cairo_curve_to(cr, x - 0.07, 0.13, x - 0.11, 0.17, x - 0.12, 0.22);
    cairo_curve_to(cr, x - 0.08, 0.24, x - 0.04, 0.25, x - 0.012, 0.24);
    cairo_close_path(cr);
    fillOutlined(cr, rgb(0xC9CED8), OUTLINE, lw(k));
    cairo_save(cr);
    cairo_translate(cr, x, 0.63);
    cairo_scale(cr, 0.04, 0.03);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillOutlined(cr, SKIN, OUTLINE, lw(k));
    (void)p;
}

void halfFigure(cairo_t* cr, int value, int suit, double k) {
    Palette p = paletteFor(value, suit);
    robe(cr, p, value, k);
    collar(cr, value, p, k);
    // Heads a little larger than life, as on printed courts, growing up from the neck.
    cairo_save(cr);
    cairo_translate(cr, 0, 0.50);
    cairo_scale(cr, 1.16, 1.16);
    cairo_translate(cr, 0, -0.50);
    headAndFace(cr, value, p, k * 1.16);
    headwear(cr, value, p, k * 1.16);
    cairo_restore(cr);
    emblem(cr, value, p, k);
}

}  // namespace

void drawCourtPanel(cairo_t* cr, int value, int suit, double x, double y, double w, double h) {
    Rgb frame = suitInk(suit);
    cairo_save(cr);

    // Background: cream with a fine gold diagonal hatch. Nothing below is clipped: every part of the
    // figure stays inside its half, which keeps the sheet fast.
    roundedRect(cr, x, y, w, h, 0.035);
    setColor(cr, CREAM);
    cairo_fill_preserve(cr);
    cairo_pattern_t* hatch = tilePattern(cr, 0.045, x, y, [](cairo_t* t, double c) {
        setColor(t, GOLD, 0.24);
        cairo_set_line_width(t, hairline(t, 0.004));
        for (double o : {-c, 0.0, c}) {
            cairo_move_to(t, o, c);
            cairo_line_to(t, o + c, 0);
        }
        cairo_stroke(t);
    });
    cairo_set_source(cr, hatch);
    cairo_pattern_destroy(hatch);
    cairo_fill(cr);

    const double halfH = h / 2;
    const double k = std::min(w / 1.04, halfH / (HALF_H + 0.10));
    // The figure is drawn once and shown again turned about the panel's centre. The centre is put on
    // a half pixel so that the turned copy lands on whole pixels, as sharp as the first.
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + halfH - HALF_H * k);
    cairo_scale(cr, k, k);
    halfFigure(cr, value, suit, k);
    cairo_restore(cr);
    fillSuit(cr, suit, x + 0.075, y + 0.085, 0.10);  // the figure's suit, in its corner
    cairo_pattern_t* half = cairo_pop_group(cr);
    cairo_set_source(cr, half);
    cairo_paint(cr);
    double cx = x + w / 2, cy = y + h / 2;
    cairo_user_to_device(cr, &cx, &cy);
    cx = std::round(cx * 2) / 2;
    cy = std::round(cy * 2) / 2;
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, M_PI);
    cairo_translate(cr, -cx, -cy);
    cairo_transform(cr, &user);
    cairo_set_source(cr, half);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(half);

    // Where the two halves meet.
    cairo_rectangle(cr, x, y + halfH - 0.008, w, 0.016);
    setColor(cr, GOLD);
    cairo_fill_preserve(cr);
    setColor(cr, OUTLINE, 0.7);
    cairo_set_line_width(cr, hairline(cr, 0.003));
    cairo_stroke(cr);
    cairo_restore(cr);

    // Double frame: suit colour outside, gold inside.
    cairo_set_line_width(cr, hairline(cr, 0.012));
    setColor(cr, frame);
    roundedRect(cr, x, y, w, h, 0.035);
    cairo_stroke(cr);
    cairo_set_line_width(cr, hairline(cr, 0.006));
    setColor(cr, GOLD_DARK);
    roundedRect(cr, x + 0.018, y + 0.018, w - 0.036, h - 0.036, 0.022);
    cairo_stroke(cr);
}

}  // namespace art
