/*
 * Draws small interface pictures with cairo: four two-state toggles, a stretchable button, a panel
 * and a selection mark. Each toggle passes its drawing function to a shared helper, which paints
 * the round gold button first and then the symbol, once for state 0 and once for state 1. The
 * scale goes only to the canvas, so the drawing code works in fixed units. Callers get sheets
 * indexed by position, and the size functions must list the same dimensions in the same order.
 */
#include "art/Sheets.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr double ICON = 64.0;  // canvas units of a round button
const Rgb ICON_ON = rgb(0xFFF6DE);
const Rgb ICON_OFF = rgb(0x8D979C);
const Rgb SLASH = rgb(0xE0414A);

using IconCanvas = UnitCanvas;


// Strikes out an off symbol with one diagonal stroked twice: 7 units wide in near-black, then 4 in
// red, which leaves a dark edge of 1.5 units on either side. The first stroke has to preserve the
// path, or the second would have nothing to draw.
void slash(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 17, 17);
    cairo_line_to(cr, 47, 47);
    cairo_set_line_width(cr, 7);
    cairo_set_source_rgba(cr, 0.05, 0.1, 0.13, 1);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, SLASH);
    cairo_stroke(cr);
}

void speaker(cairo_t* cr, bool on) {
    Rgb col = on ? ICON_ON : ICON_OFF;
    // The lit speaker moves 4 units left to make room for the sound waves; the crossed-out one
    // stays put.
    double dx = on ? -4 : 0;
    cairo_move_to(cr, 17 + dx, 26);
    cairo_line_to(cr, 24 + dx, 26);
    cairo_line_to(cr, 33 + dx, 18);
    cairo_line_to(cr, 33 + dx, 46);
    cairo_line_to(cr, 24 + dx, 38);
    cairo_line_to(cr, 17 + dx, 38);
    cairo_close_path(cr);
    setColor(cr, col);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    if (on) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 3);
        for (int i = 0; i < 3; ++i) {
            // Radii come to 6, 11.5 and 17 with opacity 1.0, 0.82 and 0.64, so the waves fade
            // outward; each arc spans a quarter circle facing right.
            double r = 6 + i * 5.5;
            cairo_arc(cr, 31, 32, r, -M_PI / 4, M_PI / 4);
            setColor(cr, col, 1.0 - i * 0.18);
            cairo_stroke(cr);
        }
    } else {
        slash(cr);
    }
}

void phone(cairo_t* cr, bool on) {
    Rgb col = on ? ICON_ON : ICON_OFF;
    roundedRect(cr, 24, 15, 16, 34, 3.5);
    setColor(cr, col);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, 27.5, 20, 9, 21, 1);
    setColor(cr, col, 0.45);
    cairo_fill(cr);
    cairo_arc(cr, 32, 45, 1.4, 0, 2 * M_PI);
    setColor(cr, col);
    cairo_fill(cr);
    if (on) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 2.6);
        for (int side = -1; side <= 1; side += 2) {
            for (int k = 0; k < 2; ++k) {
                // x is 44 and 49 on the right, 20 and 15 on the left. Multiplying the offsets by
                // side mirrors the zigzags, and the outer pair sits 2 units lower and is fainter.
                double x = 32 + side * (12 + k * 5);
                cairo_move_to(cr, x, 22 + k * 2);
                cairo_line_to(cr, x + side * 2.2, 26 + k * 2);
                cairo_line_to(cr, x - side * 0.2, 30 + k * 2);
                cairo_line_to(cr, x + side * 2.2, 34 + k * 2);
                cairo_line_to(cr, x, 38 + k * 2);
                setColor(cr, col, 1.0 - k * 0.3);
                cairo_stroke(cr);
            }
        }
    } else {
        slash(cr);
    }
}

void whiteTile(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, 4);
    setColor(cr, rgb(0xFFFDF7));
    cairo_fill_preserve(cr);
    setColor(cr, GOLD_DARK);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Calls draw with 0 and then 1, so the state is also the index in the returned sheet. A plain
// function pointer is enough because the lambdas passed in capture nothing; one with a capture
// would not compile.
std::vector<Picture> twoStates(float scale, void (*draw)(cairo_t*, int)) {
    std::vector<Picture> sheet;
    for (int state = 0; state < 2; ++state) {
        IconCanvas c(scale, ICON, ICON);
        roundButton(c.cr());
        draw(c.cr(), state);
        sheet.push_back(c.take());
    }
    return sheet;
}

}  // namespace

// Paints back to front: shadow, rim, face, gloss. The centre is fixed at 32 and the radius at
// 28.5, so it needs a canvas in 64-unit coordinates.
void roundButton(cairo_t* cr) {
    const double c = ICON / 2, r = 28.5;
    // Shadow.
    for (int i = 3; i >= 1; --i) {
        cairo_arc(cr, c, c + 1.6, r + i * 0.8, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
        cairo_fill(cr);
    }
    // Gold rim.
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, c - r, 0, c + r);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.90, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0.5, GOLD.r, GOLD.g, GOLD.b);
    cairo_pattern_add_color_stop_rgb(g, 1, GOLD_DARK.r, GOLD_DARK.g, GOLD_DARK.b);
    cairo_set_source(cr, g);
    // The context holds its own reference to the pattern, so it may be released before the fill.
    cairo_pattern_destroy(g);
    cairo_fill(cr);
    // Dark enamel face.
    cairo_arc(cr, c, c, r - 2.6, 0, 2 * M_PI);
    g = cairo_pattern_create_radial(c, c - 10, 2, c, c, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.17, 0.32, 0.38);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.12, 0.16);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill(cr);
    // Gloss on the upper half.
    cairo_save(cr);
    cairo_arc(cr, c, c, r - 3.4, 0, 2 * M_PI);
    cairo_clip(cr);
    // The inner save and restore wraps only the scaling that turns a unit circle into an ellipse
    // 45 wide and 30 high. The path survives the restore, while the gradient that follows is then
    // read in canvas units; the outer pair removes the clip.
    cairo_save(cr);
    cairo_translate(cr, c, c - 12);
    cairo_scale(cr, r - 6, 15);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    g = cairo_pattern_create_linear(0, c - 27, 0, c);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill(cr);
    cairo_restore(cr);
}

std::vector<Picture> soundToggle(float scale) {
    return twoStates(scale, [](cairo_t* cr, int on) { speaker(cr, on); });
}

std::vector<Picture> vibrationToggle(float scale) {
    return twoStates(scale, [](cairo_t* cr, int on) { phone(cr, on); });
}

std::vector<Picture> orderToggle(float scale) {
    return twoStates(scale, [](cairo_t* cr, int byValue) {
        whiteTile(cr, 16, 16, 32, 32);
        if (!byValue) {
            // By suit: the four suits together.
            const Pt at[4] = {{25, 25}, {39, 25}, {25, 39}, {39, 39}};
            for (int s = 0; s < 4; ++s) fillSuit(cr, s, at[s].x, at[s].y, 11.5);
            return;
        }
        // By value: rising numbers.
        double x = 19;
        const char* digits[3] = {"1", "2", "3"};
        for (int i = 0; i < 3; ++i) {
            double h = 9 + i * 3.5;
            // Heights are 9, 12.5 and 16, and y plus height is 43 each time, so the digits share a
            // bottom line. The returned value moves x on, and the paths gather until the single
            // fill below.
            x += textPath(cr, Font::IndexSans, digits[i], x, 43 - h, h) + 1.2;
        }
        setColor(cr, INK_BLACK);
        cairo_fill(cr);
    });
}

std::vector<Picture> cardSizeToggle(float scale) {
    return twoStates(scale, [](cairo_t* cr, int big) {
        whiteTile(cr, 20, 13, 24, 38);
        if (big) {
            textPath(cr, Font::IndexSans, "A", 32, 17, 14, 0.5);
            setColor(cr, INK_RED);
            cairo_fill(cr);
            fillSuit(cr, 2, 32, 40, 13);
        } else {
            textPath(cr, Font::IndexSerif, "A", 25, 16, 6, 0.5);
            setColor(cr, INK_RED);
            cairo_fill(cr);
            fillSuit(cr, 2, 25, 25.5, 4.5);
            fillSuit(cr, 2, 33, 33, 9);
        }
    });
}

// Parentheses matter: they mean two copies of one size, matching the two ICON by ICON canvases of
// twoStates.
std::vector<PictureSize> toggleSizes(float scale) { return std::vector(2, canvasSize(scale, ICON, ICON)); }

// the boxes panelButtons draws, in its order
std::vector<PictureSize> panelButtonSizes(float scale) {
    // These repeat the canvas dimensions in panelButtons, so a change to one needs the other.
    return {canvasSize(scale, 192, 64), canvasSize(scale, 320, 240), canvasSize(scale, 64, 64)};
}

std::vector<Picture> panelButtons(float scale) {
    std::vector<Picture> sheet;
    {
        // 0: a button, 192 x 64; corners of 24 units stay whole when it is stretched.
        IconCanvas c(scale, 192, 64);
        cairo_t* cr = c.cr();
        roundedRect(cr, 3, 5, 186, 57, 24);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.30);
        cairo_fill(cr);
        roundedRect(cr, 2, 2, 188, 56, 24);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 2, 0, 58);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.90, 0.55);
        cairo_pattern_add_color_stop_rgb(g, 1, GOLD_DARK.r, GOLD_DARK.g, GOLD_DARK.b);
        cairo_set_source(cr, g);
        cairo_pattern_destroy(g);
        cairo_fill(cr);
        // Inset by 3 units with the radius cut from 24 to 21, which keeps the gold rim equally
        // wide round the corners.
        roundedRect(cr, 5, 5, 182, 50, 21);
        g = cairo_pattern_create_linear(0, 5, 0, 55);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.50, 0.30);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.06, 0.27, 0.15);
        cairo_set_source(cr, g);
        cairo_pattern_destroy(g);
        cairo_fill(cr);
        roundedRect(cr, 9, 7, 174, 20, 12);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.13);
        cairo_fill(cr);
        sheet.push_back(c.take());
    }
    {
        // 1: a panel, 320 x 240; corners of 28 units stay whole when it is stretched.
        IconCanvas c(scale, 320, 240);
        cairo_t* cr = c.cr();
        roundedRect(cr, 2, 2, 316, 236, 26);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 240);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.07, 0.20, 0.13, 0.96);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.03, 0.10, 0.07, 0.96);
        cairo_set_source(cr, g);
        cairo_pattern_destroy(g);
        // The path is kept for the gold outline, whose 3-unit line is centred on it and so reaches
        // to 0.5 units from the canvas edge.
        cairo_fill_preserve(cr);
        setColor(cr, GOLD);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        roundedRect(cr, 9, 9, 302, 222, 20);
        setColor(cr, GOLD, 0.55);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        sheet.push_back(c.take());
    }
    {
        // 2: the mark on the selected colour, 64 x 64.
        IconCanvas c(scale, 64, 64);
        cairo_t* cr = c.cr();
        cairo_arc(cr, 32, 32, 27, 0, 2 * M_PI);
        setColor(cr, GOLD);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // The ring covers radii 24.5 to 29.5 and the disc stops at 13, leaving a band between them
        // undrawn. Stroking emptied the path, so no line joins this arc to the ring.
        cairo_arc(cr, 32, 32, 13, 0, 2 * M_PI);
        setColor(cr, GOLD);
        cairo_fill(cr);
        cairo_move_to(cr, 25.5, 32.5);
        cairo_line_to(cr, 30.5, 37.5);
        cairo_line_to(cr, 39, 27.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 3.4);
        setColor(cr, rgb(0x103A22));
        cairo_stroke(cr);
        sheet.push_back(c.take());
    }
    return sheet;
}

}  // namespace art
