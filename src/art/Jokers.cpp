#include "art/Sheets.hpp"

#include <cmath>

namespace art {

namespace {

const Rgb OUTLINE = rgb(0x1B1B22);

struct JokerColours {
    Rgb a, b;  // the two colours of the motley; a also prints the word
};

// Each card colour pairs with its backs: red and blue for colour 0, green and plum for colour 1.
JokerColours jokerColours(int colour, int which) {
    static const JokerColours table[CARD_COLOURS][2] = {
        {{rgb(0xC4122F), GOLD}, {rgb(0x1F4A9A), rgb(0x23262E)}},
        {{rgb(0x1F7A4A), GOLD}, {rgb(0x6A2C82), rgb(0xB8BEC8)}},
    };
    return table[colour % CARD_COLOURS][which & 1];
}

// The three-horned cap with bells, its band's centre at (cx, band), w wide.
void jesterCap(cairo_t* cr, double cx, double band, double w, const JokerColours& c, double line) {
    const double s = w;  // the cap's frame: band 1 wide, horns up to 1 above
    auto P = [&](double x, double y) { return Pt{cx + x * s, band + y * s}; };
    struct Horn {
        Pt base0, c1, c2, tip, c3, c4, base1;
        Rgb col;
    };
    const Horn horns[3] = {
        {P(-0.48, 0), P(-0.62, -0.25), P(-0.80, -0.40), P(-0.78, -0.72), P(-0.55, -0.55), P(-0.35, -0.45),
         P(-0.12, -0.12), c.a},
        {P(0.48, 0), P(0.62, -0.25), P(0.80, -0.40), P(0.78, -0.72), P(0.55, -0.55), P(0.35, -0.45),
         P(0.12, -0.12), c.a},
        {P(-0.26, -0.05), P(-0.26, -0.45), P(-0.14, -0.75), P(0.0, -0.95), P(0.14, -0.75), P(0.26, -0.45),
         P(0.26, -0.05), c.b},
    };
    for (const Horn& h : horns) {
        cairo_move_to(cr, h.base0.x, h.base0.y);
        cairo_curve_to(cr, h.c1.x, h.c1.y, h.c2.x, h.c2.y, h.tip.x, h.tip.y);
        cairo_curve_to(cr, h.c3.x, h.c3.y, h.c4.x, h.c4.y, h.base1.x, h.base1.y);
        cairo_close_path(cr);
        fillOutlined(cr, h.col, OUTLINE, line);
    }
    roundedRect(cr, cx - 0.52 * s, band - 0.09 * s, 1.04 * s, 0.18 * s, 0.07 * s);
    fillOutlined(cr, GOLD, OUTLINE, line);
    for (Pt tip : {P(-0.78, -0.72), P(0.78, -0.72), P(0.0, -0.95)}) {
        cairo_arc(cr, tip.x, tip.y, 0.085 * s, 0, 2 * M_PI);
        cairo_pattern_t* g = cairo_pattern_create_radial(tip.x - 0.03 * s, tip.y - 0.03 * s, 0, tip.x, tip.y,
                                                         0.09 * s);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.96, 0.75);
        cairo_pattern_add_color_stop_rgb(g, 1, GOLD_DARK.r, GOLD_DARK.g, GOLD_DARK.b);
        cairo_set_source(cr, g);
        cairo_pattern_destroy(g);
        cairo_fill_preserve(cr);
        setColor(cr, OUTLINE);
        cairo_set_line_width(cr, hairline(cr, line));
        cairo_stroke(cr);
    }
}

void star(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.42 : r;
        double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// The jester: cap, grinning face, ruff and a motley tunic, centred on cx between top and bottom.
void jester(cairo_t* cr, double cx, double top, double bottom, const JokerColours& c) {
    const double u = (bottom - top) / 1.30;  // figure frame: 1.3 tall, x = 0 on the figure's axis
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    cairo_scale(cr, u, u);
    const double line = 0.0065 / u;

    // Tunic of diamonds.
    cairo_save(cr);
    // Cut as a rounded bust, so its lower corners keep clear of the corner marks.
    mirrored(cr, {0, 1.30},
             {{{-0.25, 1.30}, {-0.44, 1.26}, {-0.51, 1.13}},
              {{-0.55, 1.02}, {-0.45, 0.86}, {-0.22, 0.80}},
              {{-0.1, 0.78}, {-0.05, 0.78}, {0, 0.78}}});
    cairo_path_t* body = cairo_copy_path(cr);
    setColor(cr, c.a);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    const double d = 0.17;
    for (int row = 0; row < 4; ++row) {
        for (int col = -4; col <= 4; ++col) {
            double x = col * d, y = 0.80 + row * d * 1.3;
            if ((row + col) % 2 == 0) continue;
            cairo_move_to(cr, x, y - d * 0.65);
            cairo_line_to(cr, x + d / 2, y);
            cairo_line_to(cr, x, y + d * 0.65);
            cairo_line_to(cr, x - d / 2, y);
            cairo_close_path(cr);
        }
    }
    setColor(cr, c.b);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, body);
    cairo_path_destroy(body);
    setColor(cr, OUTLINE);
    cairo_set_line_width(cr, hairline(cr, line));
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 0, 0.98 + i * 0.11, 0.035, 0, 2 * M_PI);
        fillOutlined(cr, rgb(0xFFFDF5), OUTLINE, line * 0.8);
    }

    // Ruff: a star of alternating points.
    const int points = 14;
    for (int i = 0; i <= 2 * points; ++i) {
        double a = M_PI * i / points;
        double r = (i % 2) ? 0.18 : 0.34;
        double x = r * std::cos(a) * 1.05, y = 0.79 + r * std::sin(a) * 0.45;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    fillOutlined(cr, rgb(0xFFFDF8), OUTLINE, line);
    for (int i = 0; i < points; i += 2) {
        double a = M_PI * (i + 1) / points;
        cairo_arc(cr, 0.30 * std::cos(a) * 1.05, 0.79 + 0.30 * std::sin(a) * 0.45, 0.026, 0, 2 * M_PI);
        setColor(cr, i % 4 ? c.b : c.a);
        cairo_fill(cr);
    }

    // Face.
    cairo_save(cr);
    cairo_translate(cr, 0, 0.56);
    cairo_scale(cr, 0.19, 0.22);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillOutlined(cr, rgb(0xFBF3EA), OUTLINE, line);
    setColor(cr, rgb(0xF08A8A), 0.5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.11, 0.62, 0.04, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.11, 0.62, 0.04, 0, 2 * M_PI);
    cairo_fill(cr);
    setColor(cr, OUTLINE);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, hairline(cr, 0.012));
    for (int side = -1; side <= 1; side += 2) {
        // Laughing eyes.
        cairo_move_to(cr, side * 0.11, 0.54);
        cairo_curve_to(cr, side * 0.09, 0.505, side * 0.045, 0.505, side * 0.03, 0.54);
        cairo_stroke(cr);
    }
    // The grin.
    cairo_move_to(cr, -0.10, 0.64);
    cairo_curve_to(cr, -0.06, 0.72, 0.06, 0.72, 0.10, 0.64);
    cairo_curve_to(cr, 0.05, 0.665, -0.05, 0.665, -0.10, 0.64);
    cairo_close_path(cr);
    fillOutlined(cr, rgb(0xB01E2E), OUTLINE, line * 0.8);
    cairo_arc(cr, 0, 0.595, 0.035, 0, 2 * M_PI);
    fillOutlined(cr, rgb(0xD92B3A), OUTLINE, line * 0.8);
    // A black diamond under one eye, the clown's mark.
    cairo_move_to(cr, 0.10, 0.56);
    cairo_line_to(cr, 0.12, 0.595);
    cairo_line_to(cr, 0.10, 0.63);
    cairo_line_to(cr, 0.08, 0.595);
    cairo_close_path(cr);
    setColor(cr, OUTLINE);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);

    jesterCap(cr, 0, 0.37, 0.44, c, line);
    cairo_restore(cr);
}

void cornerMark(cairo_t* cr, const JokerColours& c) {
    jesterCap(cr, 0.16, 0.235, 0.165, c, 0.005);
    star(cr, 0.16, 0.355, 0.065);
    fillOutlined(cr, c.a, OUTLINE, 0.004);
}

void drawJoker(cairo_t* cr, const JokerColours& c) {
    cairo_save(cr);
    // A faint sunburst behind the figure.
    cairo_save(cr);
    cairo_translate(cr, CARD_W / 2, CARD_H / 2);
    for (int i = 0; i < 24; i += 2) {
        double a0 = i * M_PI / 12, a1 = (i + 1) * M_PI / 12;
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 0.62, a0, a1);
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0.05, 0, 0, 0.62);
    cairo_pattern_add_color_stop_rgba(g, 0, c.a.r, c.a.g, c.a.b, 0.16);
    cairo_pattern_add_color_stop_rgba(g, 1, c.a.r, c.a.g, c.a.b, 0.0);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill(cr);
    cairo_restore(cr);

    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        if (half) turnHalf(cr);
        cornerMark(cr, c);
        // The word across the top, so a joker in a meld reads as one from its visible edge.
        textPath(cr, Font::IndexSerif, "JOLLY", 0.675, 0.085, 0.135, 0.5, 0.92);
        setColor(cr, c.a);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Between the two words and clear of the corner marks: the cap's bells stop short of the top
    // word, the tunic short of the upside-down one.
    jester(cr, CARD_W / 2, 0.37, 1.43, c);
    cairo_restore(cr);
}

}  // namespace

std::vector<Picture> jokers(float ppu, int colour) {
    std::vector<Picture> sheet;
    const Picture blank = blankCard(ppu);
    for (int which = 0; which < 2; ++which) {
        CardCanvas c(ppu, &blank);
        drawJoker(c.cr(), jokerColours(colour, which));
        sheet.push_back(c.take());
    }
    return sheet;
}

}  // namespace art
