#include "art/Sheets.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// One half of a double-ended court figure, drawn in its own frame: x from -0.5 to 0.5, y from 0 (top)
// to about 1.0, where the half meets its upside-down twin along a gentle diagonal. Garments run on
// below that line; the half is clipped to it.
constexpr double HALF_H = 1.0;
constexpr double BOTTOM = 1.3;  // garments are drawn this far down and cut at the seam
constexpr double SEAM_SLOPE = 0.16;  // rise of the seam across the panel's width, per unit of width
const Rgb OUTLINE = rgb(0x1B1B22);
const Rgb WHITE = rgb(0xFFFDF8);
const Rgb STEEL = rgb(0xD5DAE2);
const Rgb WOOD = rgb(0x8A5A2B);
const Rgb LIP = rgb(0xB3242E);
constexpr double LINE = 0.0055;  // world units once the frame is scaled

// Each suit keeps one colour scheme across its jack, queen and king. The black suits wear the cool
// colours (blue, black, green), the red suits the warm ones (red, amber, yellow), as on printed decks.
struct Scheme {
    Rgb main, second;
};

Scheme schemeFor(int suit) {
    static const Scheme schemes[4] = {
        {rgb(0x1F4A9A), rgb(0x2F7D4F)},  // fiori: blue and green
        {rgb(0x272B35), rgb(0x4A78C0)},  // picche: black and light blue
        {rgb(0xC41E30), rgb(0xF0C23A)},  // cuori: red and yellow
        {rgb(0xE08A1E), rgb(0xB8162B)},  // quadri: amber and crimson
    };
    return schemes[suit & 3];
}

Rgb hairFor(int value, int suit) {
    static const Rgb king[4] = {rgb(0x6E4426), rgb(0xDCD6CB), rgb(0xE9E3D7), rgb(0x4A3020)};
    static const Rgb queen[4] = {rgb(0xA4532A), rgb(0xE0AE45), rgb(0x4A2E1C), rgb(0x6B3A1C)};
    static const Rgb jack[4] = {rgb(0xD8A448), rgb(0x6B3F1F), rgb(0x3A2A1C), rgb(0xA85A26)};
    const Rgb* t = value == 13 ? king : value == 12 ? queen : jack;
    return t[suit & 3];
}

// What every part of a figure needs: the context, the outline width in frame units and the colours.
struct Fig {
    cairo_t* cr;
    double line;
    Scheme s;
    Rgb hair;
    int suit;
};

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Strokes the path, keeping the line's weight when it is thinner than a pixel: one pixel wide but
// fainter, so that small cards show their colours rather than a web of outlines.
void stroke(const Fig& f, Rgb c, double width, bool preserve = false) {
    double dx = 1, dy = 0;
    cairo_device_to_user_distance(f.cr, &dx, &dy);
    const double px = std::hypot(dx, dy);
    setColor(f.cr, c, width >= px ? 1.0 : std::clamp(std::sqrt(width / px), 0.5, 1.0));
    cairo_set_line_width(f.cr, std::max(width, px));
    cairo_set_line_join(f.cr, CAIRO_LINE_JOIN_ROUND);
    if (preserve)
        cairo_stroke_preserve(f.cr);
    else
        cairo_stroke(f.cr);
}

void fill(const Fig& f, Rgb c, double widthFactor = 1.0) {
    setColor(f.cr, c);
    cairo_fill_preserve(f.cr);
    stroke(f, OUTLINE, f.line * widthFactor);
}

// A vertical light-to-shade fill, as printed courts shade their garments, then the outline.
void fillShaded(const Fig& f, Rgb c, double y0, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb hi = shade(c, 1.18), lo = shade(c, 0.78);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(f.cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(f.cr);
    stroke(f, OUTLINE, f.line);
}

void goldFill(const Fig& f, double y0, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.90, 0.52);
    cairo_pattern_add_color_stop_rgb(g, 1, GOLD_DARK.r, GOLD_DARK.g, GOLD_DARK.b);
    cairo_set_source(f.cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(f.cr);
    stroke(f, OUTLINE, f.line);
}

void pearl(const Fig& f, double x, double y, double r) {
    cairo_arc(f.cr, x, y, r, 0, 2 * M_PI);
    fill(f, WHITE, 0.7);
}

void jewel(const Fig& f, double x, double y, double rx, double ry, Rgb c) {
    ellipse(f.cr, x, y, rx, ry);
    fill(f, c, 0.7);
    ellipse(f.cr, x - rx * 0.3, y - ry * 0.35, rx * 0.3, ry * 0.28);
    setColor(f.cr, WHITE, 0.8);
    cairo_fill(f.cr);
}

// ---- faces: few bold features, since a face is a dozen pixels wide on a small window

enum class Look { King, Queen, Jack };

void neck(const Fig& f, double top, double bottom, double halfW) {
    cairo_rectangle(f.cr, -halfW, top, 2 * halfW, bottom - top);
    setColor(f.cr, shade(SKIN, 0.9));
    cairo_fill(f.cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(f.cr, side * halfW, top);
        cairo_line_to(f.cr, side * halfW, bottom);
    }
    stroke(f, OUTLINE, f.line);
}

void face(const Fig& f, Look look, double cy, double rx, double ry) {
    cairo_t* cr = f.cr;
    // An egg: full at the temples, narrower at the chin.
    const double chin = look == Look::Queen ? 0.45 : look == Look::Jack ? 0.5 : 0.6;
    mirrored(cr, {0, cy - ry},
             {{{-rx * 0.6, cy - ry}, {-rx, cy - ry * 0.6}, {-rx, cy - ry * 0.05}},
              {{-rx, cy + ry * 0.5}, {-rx * chin, cy + ry}, {0, cy + ry}}});
    fill(f, SKIN);

    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double ey = cy - ry * 0.05, ex = rx * 0.42;
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, side * ex, ey, rx * 0.18, ry * (look == Look::Queen ? 0.1 : 0.095));
        setColor(cr, OUTLINE);
        cairo_fill(cr);
        // Brows: heavy for the king, arched for the queen, straight and light for the jack.
        const double by = ey - ry * (look == Look::Queen ? 0.26 : 0.2);
        cairo_move_to(cr, side * ex * 1.65, by + ry * 0.06);
        cairo_curve_to(cr, side * ex * 1.3, by - ry * (look == Look::Queen ? 0.08 : 0.02), side * ex * 0.7,
                       by - ry * 0.04, side * ex * 0.35, by + ry * 0.03);
        stroke(f, look == Look::King ? shade(f.hair, 0.55) : shade(f.hair, 0.7),
               f.line * (look == Look::King ? 2.0 : look == Look::Queen ? 1.0 : 1.3));
        if (look == Look::Queen) {
            // Lashes at the outer corner.
            cairo_move_to(cr, side * ex * 1.45, ey - ry * 0.02);
            cairo_line_to(cr, side * ex * 1.75, ey - ry * 0.10);
            stroke(f, OUTLINE, f.line);
        }
    }
    // Nose.
    cairo_move_to(cr, rx * 0.02, ey + ry * 0.05);
    cairo_curve_to(cr, rx * 0.10, ey + ry * 0.25, rx * 0.16, ey + ry * 0.36, rx * 0.10, ey + ry * 0.40);
    cairo_line_to(cr, -rx * 0.06, ey + ry * 0.42);
    stroke(f, shade(SKIN, 0.55), f.line);
    // Cheeks.
    setColor(cr, rgb(0xF08A8A), look == Look::Queen ? 0.45 : 0.32);
    ellipse(cr, -rx * 0.6, cy + ry * 0.32, rx * 0.2, ry * 0.13);
    ellipse(cr, rx * 0.6, cy + ry * 0.32, rx * 0.2, ry * 0.13);
    cairo_fill(cr);
    // Mouth (the king's is under his moustache, drawn with the beard).
    const double my = cy + ry * 0.6;
    if (look == Look::Queen) {
        cairo_move_to(cr, -rx * 0.3, my);
        cairo_curve_to(cr, -rx * 0.15, my - ry * 0.1, -rx * 0.05, my - ry * 0.04, 0, my - ry * 0.02);
        cairo_curve_to(cr, rx * 0.05, my - ry * 0.04, rx * 0.15, my - ry * 0.1, rx * 0.3, my);
        cairo_curve_to(cr, rx * 0.15, my + ry * 0.12, -rx * 0.15, my + ry * 0.12, -rx * 0.3, my);
        cairo_close_path(cr);
        setColor(cr, rgb(0xC4283A));
        cairo_fill(cr);
    } else if (look == Look::Jack) {
        cairo_move_to(cr, -rx * 0.26, my - ry * 0.02);
        cairo_curve_to(cr, -rx * 0.1, my + ry * 0.08, rx * 0.1, my + ry * 0.08, rx * 0.26, my - ry * 0.02);
        stroke(f, LIP, f.line * 1.6);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void hand(const Fig& f, double x, double y, double r) {
    ellipse(f.cr, x, y, r * 1.1, r * 0.85);
    fill(f, SKIN);
    // Knuckles.
    cairo_move_to(f.cr, x - r * 0.5, y - r * 0.1);
    cairo_line_to(f.cr, x + r * 0.5, y - r * 0.1);
    stroke(f, shade(SKIN, 0.6), f.line * 0.8);
}

// Cuff of a sleeve below a hand: a band w wide.
void cuff(const Fig& f, double x, double y, double w, Rgb c) {
    roundedRect(f.cr, x - w / 2, y, w, w * 0.36, w * 0.12);
    fill(f, c);
}

// ---- the king: crown, full beard, ermine cape over a long robe, sceptre in hand

void ermineSpots(const Fig& f, std::initializer_list<Pt> spots) {
    setColor(f.cr, OUTLINE);
    for (int side = -1; side <= 1; side += 2) {
        for (Pt p : spots) {
            double x = side * p.x, y = p.y;
            cairo_move_to(f.cr, x, y - 0.018);
            cairo_line_to(f.cr, x + 0.013, y + 0.016);
            cairo_line_to(f.cr, x, y + 0.008);
            cairo_line_to(f.cr, x - 0.013, y + 0.016);
            cairo_close_path(f.cr);
        }
    }
    cairo_fill(f.cr);
}

void sceptre(const Fig& f) {
    cairo_t* cr = f.cr;
    // Rod, from below the hand up past the crown, leaning a little outwards.
    const Pt lo{0.29, 1.12}, hi{0.36, 0.15};
    const double w = 0.016;
    cairo_move_to(cr, lo.x - w, lo.y);
    cairo_line_to(cr, hi.x - w, hi.y);
    cairo_line_to(cr, hi.x + w, hi.y);
    cairo_line_to(cr, lo.x + w, lo.y);
    cairo_close_path(cr);
    goldFill(f, 0.1, 1.0);
    for (double t : {0.35, 0.62}) {
        double x = lo.x + (hi.x - lo.x) * t, y = lo.y + (hi.y - lo.y) * t;
        ellipse(cr, x, y, w * 1.9, w * 0.9);
        goldFill(f, y - 0.02, y + 0.02);
    }
    // Orb with its cross.
    ellipse(cr, hi.x, hi.y - 0.005, 0.032, 0.012);
    goldFill(f, hi.y - 0.02, hi.y + 0.01);
    cairo_arc(cr, hi.x, hi.y - 0.055, 0.048, 0, 2 * M_PI);
    goldFill(f, hi.y - 0.1, hi.y);
    cairo_move_to(cr, hi.x - 0.048, hi.y - 0.055);
    cairo_line_to(cr, hi.x + 0.048, hi.y - 0.055);
    cairo_move_to(cr, hi.x, hi.y - 0.103);
    cairo_line_to(cr, hi.x, hi.y - 0.008);
    stroke(f, GOLD_DARK, f.line * 1.2);
    jewel(f, hi.x, hi.y - 0.055, 0.016, 0.016, f.s.second);
    cairo_rectangle(cr, hi.x - 0.009, hi.y - 0.17, 0.018, 0.07);
    cairo_rectangle(cr, hi.x - 0.028, hi.y - 0.148, 0.056, 0.018);
    goldFill(f, hi.y - 0.17, hi.y - 0.1);
}

void king(const Fig& f) {
    cairo_t* cr = f.cr;
    // Robe: broad and square-shouldered.
    mirrored(cr, {0, BOTTOM},
             {{{-0.3, BOTTOM}, {-0.49, BOTTOM}, {-0.49, BOTTOM}},
              {{-0.49, 0.9}, {-0.49, 0.74}, {-0.47, 0.67}},
              {{-0.43, 0.59}, {-0.30, 0.56}, {-0.12, 0.545}},
              {{-0.06, 0.54}, {-0.03, 0.54}, {0, 0.54}}});
    fillShaded(f, f.s.main, 0.55, 1.0);
    // Brocade: small gold quatrefoils on the robe.
    setColor(cr, GOLD, 0.9);
    for (int side = -1; side <= 1; side += 2)
        for (Pt p : {Pt{0.46, 0.86}, Pt{0.22, 0.92}, Pt{0.50, 0.99}, Pt{0.28, 1.06}, Pt{0.45, 1.13}}) {
            double x = side * p.x;
            for (int i = 0; i < 4; ++i) {
                double a = i * M_PI / 2;
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + 0.011 * std::cos(a), p.y + 0.011 * std::sin(a), 0.009, 0, 2 * M_PI);
            }
        }
    cairo_fill(cr);
    // Front panel of the robe in the suit's second colour, edged with gold.
    cairo_rectangle(cr, -0.1, 0.6, 0.2, BOTTOM - 0.6);
    fillShaded(f, f.s.second, 0.6, 1.0);
    for (int side = -1; side <= 1; side += 2) {
        cairo_rectangle(cr, side * 0.1 - 0.014, 0.6, 0.028, BOTTOM - 0.6);
        goldFill(f, 0.6, 1.0);
    }
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, 0, 0.72 + i * 0.075, 0.016, 0, 2 * M_PI);
        goldFill(f, 0.7 + i * 0.075, 0.74 + i * 0.075);
    }
    // Ermine cape over the shoulders.
    mirrored(cr, {0, 0.53},
             {{{-0.10, 0.52}, {-0.32, 0.53}, {-0.43, 0.585}},
              {{-0.48, 0.62}, {-0.49, 0.70}, {-0.485, 0.80}},
              {{-0.43, 0.77}, {-0.32, 0.72}, {-0.22, 0.72}},
              {{-0.12, 0.72}, {-0.06, 0.74}, {0, 0.76}}});
    fill(f, WHITE);
    ermineSpots(f, {{0.43, 0.66}, {0.34, 0.62}, {0.24, 0.60}, {0.40, 0.70}, {0.29, 0.67}, {0.15, 0.66},
                    {0.45, 0.75}});

    sceptre(f);
    cuff(f, 0.315, 0.855, 0.13, WHITE);
    hand(f, 0.32, 0.825, 0.05);

    // Hair falling to the neck at the sides.
    mirrored(cr, {0, 0.19},
             {{{-0.12, 0.19}, {-0.175, 0.26}, {-0.175, 0.36}},
              {{-0.18, 0.45}, {-0.16, 0.50}, {-0.13, 0.52}},
              {{-0.08, 0.52}, {-0.04, 0.52}, {0, 0.52}}});
    fill(f, f.hair);
    neck(f, 0.42, 0.55, 0.05);
    face(f, Look::King, 0.345, 0.128, 0.148);

    // Full beard down onto the chest, and a moustache over the mouth.
    mirrored(cr, {0, 0.42},
             {{{-0.04, 0.41}, {-0.10, 0.40}, {-0.128, 0.33}},
              {{-0.16, 0.42}, {-0.17, 0.52}, {-0.12, 0.59}},
              {{-0.08, 0.64}, {-0.03, 0.66}, {0, 0.68}}});
    fill(f, f.hair);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 0.09, 0.47);
        cairo_curve_to(cr, side * 0.10, 0.53, side * 0.07, 0.58, side * 0.04, 0.62);
        cairo_move_to(cr, side * 0.04, 0.50);
        cairo_curve_to(cr, side * 0.045, 0.55, side * 0.03, 0.59, side * 0.015, 0.63);
    }
    stroke(f, shade(f.hair, 0.72), f.line * 0.9);
    ellipse(cr, 0, 0.445, 0.03, 0.012);
    setColor(cr, LIP);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 0, 0.41);
        cairo_curve_to(cr, side * 0.05, 0.40, side * 0.10, 0.41, side * 0.115, 0.445);
        cairo_curve_to(cr, side * 0.08, 0.435, side * 0.04, 0.44, 0, 0.432);
        cairo_close_path(cr);
        fill(f, shade(f.hair, 0.9), 0.8);
    }

    // Crown: velvet cap in the second colour, five points with pearls over a jewelled band.
    cairo_move_to(cr, -0.13, 0.21);
    cairo_curve_to(cr, -0.13, 0.06, 0.13, 0.06, 0.13, 0.21);
    cairo_close_path(cr);
    fill(f, f.s.second);
    mirrored(cr, {0, 0.25},
             {{{-0.06, 0.25}, {-0.12, 0.255}, {-0.175, 0.25}},
              {{-0.18, 0.20}, {-0.19, 0.13}, {-0.195, 0.075}},
              {{-0.17, 0.11}, {-0.145, 0.14}, {-0.125, 0.165}},
              {{-0.115, 0.13}, {-0.10, 0.105}, {-0.085, 0.09}},
              {{-0.07, 0.115}, {-0.055, 0.14}, {-0.045, 0.16}},
              {{-0.03, 0.11}, {-0.015, 0.07}, {0, 0.035}}});
    goldFill(f, 0.03, 0.25);
    for (double x : {-0.195, -0.085, 0.0, 0.085, 0.195})
        pearl(f, x, x == 0 ? 0.025 : std::abs(x) > 0.1 ? 0.067 : 0.082, 0.02);
    roundedRect(cr, -0.18, 0.205, 0.36, 0.05, 0.012);
    goldFill(f, 0.2, 0.26);
    jewel(f, 0, 0.23, 0.026, 0.018, isRed(f.suit) ? rgb(0x2456B8) : rgb(0xC8102E));
    for (int side = -1; side <= 1; side += 2) {
        jewel(f, side * 0.075, 0.23, 0.017, 0.014, rgb(0x1F8A4C));
        pearl(f, side * 0.142, 0.23, 0.011);
    }
}

// ---- the queen: tiara and veil, long hair, a bodice with a necklace, a rose in hand

void rose(const Fig& f, double x, double y, double r) {
    cairo_t* cr = f.cr;
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, x, y + r * 0.6);
        cairo_curve_to(cr, x + side * r * 1.1, y + r * 0.4, x + side * r * 1.7, y + r * 1.0, x + side * r * 1.6,
                       y + r * 1.6);
        cairo_curve_to(cr, x + side * r * 1.0, y + r * 1.5, x + side * r * 0.4, y + r * 1.1, x, y + r * 0.6);
        fill(f, rgb(0x3E8A45), 0.8);
    }
    const Rgb petal = rgb(0xD2283A);
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        cairo_arc(cr, x + r * 0.45 * std::cos(a), y + r * 0.45 * std::sin(a), r * 0.6, 0, 2 * M_PI);
        fill(f, petal, 0.8);
    }
    cairo_arc(cr, x, y, r * 0.5, 0, 2 * M_PI);
    fill(f, shade(petal, 0.85), 0.8);
    cairo_arc(cr, x + r * 0.05, y - r * 0.02, r * 0.24, 0.3, 2 * M_PI - 0.4);
    stroke(f, shade(petal, 0.55), f.line);
}

void queen(const Fig& f) {
    cairo_t* cr = f.cr;
    // Veil from the tiara down past the shoulders.
    mirrored(cr, {0, 0.10},
             {{{-0.16, 0.10}, {-0.25, 0.20}, {-0.27, 0.38}},
              {{-0.30, 0.56}, {-0.42, 0.70}, {-0.54, 0.86}},
              {{-0.3, 0.95}, {-0.1, 0.95}, {0, 0.95}}});
    fillShaded(f, mix(f.s.second, WHITE, 0.55), 0.1, 0.9);

    // Bodice with narrow, sloping shoulders.
    mirrored(cr, {0, BOTTOM},
             {{{-0.3, BOTTOM}, {-0.50, BOTTOM}, {-0.50, BOTTOM}},
              {{-0.50, 0.94}, {-0.47, 0.79}, {-0.42, 0.72}},
              {{-0.35, 0.63}, {-0.22, 0.595}, {-0.10, 0.585}},
              {{-0.05, 0.58}, {-0.02, 0.58}, {0, 0.58}}});
    fillShaded(f, f.s.main, 0.58, 1.0);
    // Stomacher laced with gold.
    cairo_move_to(cr, -0.15, 0.69);
    cairo_line_to(cr, 0.15, 0.69);
    cairo_line_to(cr, 0.035, BOTTOM);
    cairo_line_to(cr, -0.035, BOTTOM);
    cairo_close_path(cr);
    fillShaded(f, f.s.second, 0.69, 1.0);
    for (int i = 0; i < 4; ++i) {
        double y = 0.73 + i * 0.06, hw = 0.11 - i * 0.024;
        cairo_move_to(cr, -hw, y);
        cairo_line_to(cr, hw, y + 0.04);
        cairo_move_to(cr, hw, y);
        cairo_line_to(cr, -hw, y + 0.04);
    }
    stroke(f, GOLD, f.line * 1.5);
    // Puffed sleeves, slashed with gold.
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, side * 0.36, 0.71, 0.095, 0.085);
        fillShaded(f, f.s.second, 0.63, 0.8);
        for (double dx : {-0.035, 0.0, 0.035}) {
            cairo_move_to(cr, side * 0.36 + dx, 0.645);
            cairo_line_to(cr, side * 0.36 + dx * 1.3, 0.775);
        }
        stroke(f, GOLD, f.line * 1.4);
    }
    // The neckline: bare shoulders and throat.
    neck(f, 0.45, 0.60, 0.045);
    cairo_move_to(cr, -0.19, 0.595);
    cairo_curve_to(cr, -0.15, 0.71, 0.15, 0.71, 0.19, 0.595);
    cairo_curve_to(cr, 0.10, 0.582, -0.10, 0.582, -0.19, 0.595);
    cairo_close_path(cr);
    setColor(cr, SKIN);
    cairo_fill(cr);
    cairo_rectangle(cr, -0.045 + 0.002, 0.55, 0.086, 0.06);
    setColor(cr, shade(SKIN, 0.9));
    cairo_fill(cr);
    cairo_move_to(cr, -0.19, 0.595);
    cairo_curve_to(cr, -0.15, 0.71, 0.15, 0.71, 0.19, 0.595);
    stroke(f, GOLD_DARK, f.line * 2.2);
    // Pearl necklace with a drop.
    for (int i = -3; i <= 3; ++i) {
        double t = i / 3.0;
        pearl(f, t * 0.10, 0.628 - 0.03 * t * t, 0.012);
    }
    cairo_move_to(cr, 0, 0.642);
    cairo_curve_to(cr, 0.018, 0.665, 0.015, 0.685, 0, 0.69);
    cairo_curve_to(cr, -0.015, 0.685, -0.018, 0.665, 0, 0.642);
    fill(f, rgb(0xC8102E), 0.7);

    // Long hair framing the face and falling over the shoulders.
    mirrored(cr, {0, 0.16},
             {{{-0.12, 0.16}, {-0.19, 0.22}, {-0.20, 0.34}},
              {{-0.21, 0.46}, {-0.24, 0.56}, {-0.27, 0.66}},
              {{-0.29, 0.72}, {-0.26, 0.78}, {-0.22, 0.78}},
              {{-0.18, 0.72}, {-0.14, 0.62}, {-0.12, 0.50}},
              {{-0.07, 0.48}, {-0.03, 0.48}, {0, 0.48}}});
    fill(f, f.hair);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 0.175, 0.30);
        cairo_curve_to(cr, side * 0.18, 0.45, side * 0.21, 0.58, side * 0.24, 0.70);
        cairo_move_to(cr, side * 0.15, 0.46);
        cairo_curve_to(cr, side * 0.16, 0.55, side * 0.18, 0.64, side * 0.21, 0.72);
    }
    stroke(f, shade(f.hair, 0.7), f.line * 0.9);
    face(f, Look::Queen, 0.35, 0.118, 0.142);
    // Parted hair over the brow.
    mirrored(cr, {0, 0.205},
             {{{-0.07, 0.205}, {-0.13, 0.24}, {-0.128, 0.35}},
              {{-0.10, 0.30}, {-0.06, 0.255}, {0, 0.25}}});
    fill(f, f.hair);

    // Tiara: a tall central point between smaller ones, a jewel in front.
    mirrored(cr, {0, 0.225},
             {{{-0.06, 0.222}, {-0.11, 0.225}, {-0.135, 0.235}},
              {{-0.135, 0.21}, {-0.13, 0.19}, {-0.12, 0.17}},
              {{-0.10, 0.18}, {-0.08, 0.19}, {-0.07, 0.195}},
              {{-0.06, 0.17}, {-0.05, 0.145}, {-0.045, 0.135}},
              {{-0.035, 0.15}, {-0.025, 0.165}, {-0.02, 0.17}},
              {{-0.015, 0.14}, {-0.007, 0.11}, {0, 0.09}}});
    goldFill(f, 0.09, 0.235);
    pearl(f, 0, 0.085, 0.014);
    pearl(f, -0.045, 0.13, 0.011);
    pearl(f, 0.045, 0.13, 0.011);
    jewel(f, 0, 0.19, 0.017, 0.022, isRed(f.suit) ? rgb(0x2456B8) : rgb(0xC8102E));

    // A rose held to the breast.
    cairo_move_to(cr, -0.24, 0.92);
    cairo_curve_to(cr, -0.28, 0.82, -0.33, 0.74, -0.35, 0.66);
    stroke(f, rgb(0x2F6B35), f.line * 2.6);
    rose(f, -0.355, 0.62, 0.068);
    cuff(f, -0.235, 0.925, 0.12, f.s.second);
    hand(f, -0.245, 0.895, 0.046);
}

// ---- the jack: a feathered beret, a young beardless face, a short tunic with a falling collar and a
// halberd

void halberd(const Fig& f) {
    cairo_t* cr = f.cr;
    const double x = -0.325;
    cairo_rectangle(cr, x - 0.013, 0.2, 0.026, BOTTOM - 0.2);
    fillShaded(f, WOOD, 0.2, 1.0);
    // Spike, axe blade outwards and a hook inwards.
    cairo_move_to(cr, x, 0.115);
    cairo_curve_to(cr, x + 0.03, 0.16, x + 0.028, 0.2, x + 0.018, 0.23);
    cairo_line_to(cr, x - 0.018, 0.23);
    cairo_curve_to(cr, x - 0.028, 0.2, x - 0.03, 0.16, x, 0.115);
    fill(f, STEEL);
    cairo_move_to(cr, x - 0.013, 0.24);
    cairo_curve_to(cr, x - 0.07, 0.22, x - 0.13, 0.22, x - 0.155, 0.2);
    cairo_curve_to(cr, x - 0.16, 0.27, x - 0.15, 0.33, x - 0.12, 0.37);
    cairo_curve_to(cr, x - 0.09, 0.34, x - 0.05, 0.33, x - 0.013, 0.34);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x - 0.15, 0, x, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.97, 0.98, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.66, 0.72);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(cr);
    stroke(f, OUTLINE, f.line);
    cairo_move_to(cr, x + 0.013, 0.26);
    cairo_curve_to(cr, x + 0.05, 0.27, x + 0.07, 0.25, x + 0.085, 0.22);
    cairo_curve_to(cr, x + 0.08, 0.27, x + 0.05, 0.30, x + 0.013, 0.31);
    cairo_close_path(cr);
    fill(f, STEEL);
    roundedRect(cr, x - 0.022, 0.335, 0.044, 0.03, 0.008);
    goldFill(f, 0.335, 0.365);
    // Tassel in the suit's colour.
    cairo_move_to(cr, x - 0.018, 0.37);
    cairo_line_to(cr, x + 0.018, 0.37);
    cairo_line_to(cr, x + 0.028, 0.43);
    cairo_line_to(cr, x - 0.028, 0.43);
    cairo_close_path(cr);
    fill(f, f.s.second);
}

void jack(const Fig& f) {
    cairo_t* cr = f.cr;
    // Tunic: slimmer, rounder shoulders than the king's.
    mirrored(cr, {0, BOTTOM},
             {{{-0.3, BOTTOM}, {-0.52, BOTTOM}, {-0.52, BOTTOM}},
              {{-0.52, 0.94}, {-0.50, 0.78}, {-0.44, 0.70}},
              {{-0.36, 0.61}, {-0.22, 0.575}, {-0.08, 0.56}},
              {{-0.04, 0.555}, {-0.02, 0.555}, {0, 0.555}}});
    fillShaded(f, f.s.main, 0.56, 1.0);
    // Sleeves in the second colour with gold bands.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 0.43, 0.68);
        cairo_curve_to(cr, side * 0.49, 0.76, side * 0.50, 0.9, side * 0.50, BOTTOM);
        cairo_line_to(cr, side * 0.34, BOTTOM);
        cairo_curve_to(cr, side * 0.34, 0.95, side * 0.32, 0.80, side * 0.31, 0.64);
        cairo_close_path(cr);
        fillShaded(f, f.s.second, 0.64, 1.0);
        for (double y : {0.80, 0.88}) {
            cairo_move_to(cr, side * 0.325, y);
            cairo_line_to(cr, side * 0.497, y + 0.01);
        }
        stroke(f, GOLD, f.line * 2.4);
    }
    // Placket with gold buttons.
    cairo_rectangle(cr, -0.035, 0.62, 0.07, BOTTOM - 0.62);
    fill(f, f.s.second);
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, 0, 0.70 + i * 0.06, 0.017, 0, 2 * M_PI);
        goldFill(f, 0.68 + i * 0.06, 0.72 + i * 0.06);
    }
    // The falling collar, white and wide.
    mirrored(cr, {0, 0.545},
             {{{-0.06, 0.54}, {-0.20, 0.55}, {-0.28, 0.585}},
              {{-0.27, 0.65}, {-0.18, 0.685}, {-0.08, 0.675}},
              {{-0.04, 0.67}, {-0.01, 0.645}, {0, 0.63}}});
    fill(f, WHITE);
    cairo_move_to(cr, 0, 0.565);
    cairo_line_to(cr, 0, 0.63);
    stroke(f, OUTLINE, f.line);

    halberd(f);
    cuff(f, -0.325, 0.865, 0.11, f.s.second);
    hand(f, -0.325, 0.84, 0.047);

    // Bobbed hair to the jaw.
    mirrored(cr, {0, 0.19},
             {{{-0.10, 0.19}, {-0.165, 0.23}, {-0.17, 0.32}},
              {{-0.175, 0.40}, {-0.17, 0.45}, {-0.155, 0.48}},
              {{-0.10, 0.49}, {-0.05, 0.49}, {0, 0.49}}});
    fill(f, f.hair);
    neck(f, 0.44, 0.56, 0.045);
    face(f, Look::Jack, 0.355, 0.118, 0.136);
    // Fringe.
    mirrored(cr, {0, 0.215},
             {{{-0.07, 0.215}, {-0.125, 0.235}, {-0.13, 0.31}},
              {{-0.10, 0.275}, {-0.06, 0.27}, {0, 0.272}}});
    fill(f, f.hair);

    // Beret: a wide flat crown tilted up to one side, with a long feather sweeping back.
    cairo_move_to(cr, 0.10, 0.195);
    cairo_curve_to(cr, 0.19, 0.10, 0.30, 0.035, 0.44, 0.01);
    cairo_curve_to(cr, 0.37, 0.07, 0.26, 0.15, 0.13, 0.225);
    cairo_close_path(cr);
    fill(f, WHITE);
    cairo_move_to(cr, 0.13, 0.19);
    cairo_curve_to(cr, 0.24, 0.10, 0.33, 0.05, 0.43, 0.02);
    stroke(f, rgb(0x9AA0AA), f.line);
    cairo_save(cr);
    cairo_translate(cr, -0.005, 0.185);
    cairo_rotate(cr, -0.13);
    ellipse(cr, 0, 0, 0.215, 0.072);
    cairo_restore(cr);
    fillShaded(f, f.s.main, 0.12, 0.25);
    roundedRect(cr, -0.142, 0.205, 0.284, 0.036, 0.014);
    goldFill(f, 0.205, 0.241);
    jewel(f, 0.105, 0.19, 0.022, 0.02, f.s.second);
}

void halfFigure(cairo_t* cr, int value, int suit, double k) {
    Fig f{cr, LINE / k, schemeFor(suit), hairFor(value, suit), suit};
    if (value == 13)
        king(f);
    else if (value == 12) {
        // her gown is the widest garment: a little narrower, so it stays inside the frame
        cairo_save(cr);
        cairo_scale(cr, 0.955, 1);
        queen(f);
        cairo_restore(cr);
    }
    else
        jack(f);
}

// The cream panel with its gold hatch, under a figure.
void panelBackground(cairo_t* cr, double x, double y, double w, double h) {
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
}

// Inside the inner gold line: nothing of a figure is painted past it.
void clipToFrame(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x + 0.018, y + 0.018, w - 0.036, h - 0.036, 0.022);
    cairo_clip(cr);
}

// Double frame: suit colour outside, gold inside.
void panelFrame(cairo_t* cr, int suit, double x, double y, double w, double h) {
    cairo_set_line_width(cr, hairline(cr, 0.012));
    setColor(cr, suitInk(suit));
    roundedRect(cr, x, y, w, h, 0.035);
    cairo_stroke(cr);
    cairo_set_line_width(cr, hairline(cr, 0.006));
    setColor(cr, GOLD_DARK);
    roundedRect(cr, x + 0.018, y + 0.018, w - 0.036, h - 0.036, 0.022);
    cairo_stroke(cr);
}

}  // namespace

Ink courtFigureInk(int value, int suit) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    // measured in thousandths (the extents come in whole device units), lines as on a hand's card
    constexpr double kUnits = 1000;
    cairo_scale(cr, kUnits, kUnits);
    halfFigure(cr, value, suit, 0.6);
    cairo_destroy(cr);
    double x, y, w, h;
    cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
    cairo_surface_destroy(rec);
    return {x / kUnits, y / kUnits, (x + w) / kUnits, (y + h) / kUnits};
}

void drawCourtBust(cairo_t* cr, int value, int suit, double x, double y, double w, double h) {
    cairo_save(cr);
    panelBackground(cr, x, y, w, h);
    // One figure, not turned: the large faces' indices already read either way, and a single figure
    // can stand twice as tall in the space between them.
    const double k = std::min(w / 1.04, h / (HALF_H + 0.04));
    cairo_save(cr);
    clipToFrame(cr, x, y, w, h);
    cairo_translate(cr, x + w / 2, y + 0.02 * k);
    cairo_scale(cr, k, k);
    halfFigure(cr, value, suit, k);
    cairo_restore(cr);
    fillSuit(cr, suit, x + 0.075, y + 0.085, 0.10);
    panelFrame(cr, suit, x, y, w, h);
    cairo_restore(cr);
}

void drawCourtPanel(cairo_t* cr, int value, int suit, double x, double y, double w, double h) {
    cairo_save(cr);

    // Background: cream with a fine gold diagonal hatch.
    panelBackground(cr, x, y, w, h);

    // The figure is drawn once and shown again turned about the panel's centre. The centre is put on
    // a half pixel so that the turned copy lands on whole pixels, as sharp as the first.
    double cx = x + w / 2, cy = y + h / 2;
    cairo_user_to_device(cr, &cx, &cy);
    cx = std::round(cx * 2) / 2;
    cy = std::round(cy * 2) / 2;
    double ucx = cx, ucy = cy;
    cairo_device_to_user(cr, &ucx, &ucy);
    const double halfH = ucy - y;
    const double k = std::min(w / 1.04, halfH / (HALF_H + 0.08));
    const double rise = SEAM_SLOPE * w / 2;  // the seam runs lower on the left, higher on the right

    // The group is only as large as the panel, on whole pixels, so that it costs no mask.
    double bx0 = x, by0 = y, bx1 = x + w, by1 = y + h;
    cairo_user_to_device(cr, &bx0, &by0);
    cairo_user_to_device(cr, &bx1, &by1);
    bx0 = std::floor(bx0);
    by0 = std::floor(by0);
    bx1 = std::ceil(bx1);
    by1 = std::ceil(by1);
    cairo_save(cr);
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, bx0, by0, bx1 - bx0, by1 - by0);
    cairo_set_matrix(cr, &user);
    cairo_clip(cr);
    clipToFrame(cr, x, y, w, h);

    // The half is drawn whole, running on past the seam, and cut only when it is painted: one cut
    // per copy rather than one per shape.
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_translate(cr, ucx, ucy - HALF_H * k);
    cairo_scale(cr, k, k);
    halfFigure(cr, value, suit, k);
    cairo_restore(cr);
    fillSuit(cr, suit, x + 0.075, y + 0.085, 0.10);  // the figure's suit, in its corner
    cairo_pattern_t* half = cairo_pop_group(cr);

    cairo_save(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w, ucy - rise);
    cairo_line_to(cr, x, ucy + rise);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_set_source(cr, half);
    cairo_paint(cr);
    cairo_restore(cr);

    cairo_save(cr);
    cairo_move_to(cr, x, ucy + rise);
    cairo_line_to(cr, x + w, ucy - rise);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_identity_matrix(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, M_PI);
    cairo_translate(cr, -cx, -cy);
    cairo_transform(cr, &user);
    cairo_set_source(cr, half);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(half);
    cairo_restore(cr);

    // A fine line where the two halves meet.
    cairo_move_to(cr, x, ucy + rise);
    cairo_line_to(cr, x + w, ucy - rise);
    setColor(cr, GOLD_DARK, 0.8);
    cairo_set_line_width(cr, hairline(cr, 0.006));
    cairo_stroke(cr);
    cairo_restore(cr);

    panelFrame(cr, suit, x, y, w, h);
}

}  // namespace art
