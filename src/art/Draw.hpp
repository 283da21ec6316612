#pragma once

// Shared drawing helpers of the picture makers: a canvas that becomes a Picture, colours, the suit
// symbols and text outlines. Internal to src/art.

#include "art/Picture.hpp"

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <string_view>

namespace art {

// ---- colours
struct Rgb {
    double r, g, b;
};
constexpr Rgb rgb(unsigned hex) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb shade(Rgb c, double f);  // f < 1 darker, f > 1 towards white
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

inline constexpr Rgb INK_RED = rgb(0xC4122F);
inline constexpr Rgb INK_BLACK = rgb(0x15171C);
inline constexpr Rgb GOLD = rgb(0xE2B342);
inline constexpr Rgb GOLD_DARK = rgb(0x9A6F1B);
inline constexpr Rgb ROYAL_BLUE = rgb(0x1F4A9A);
inline constexpr Rgb SKIN = rgb(0xF7D9B8);
inline constexpr Rgb CREAM = rgb(0xFBF6EA);

// ---- canvas
// Draws straight into the Picture's pixel buffer, so nothing is copied at the end.
class Canvas {
public:
    Canvas(int width, int height, float pixelsPerUnit);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return pic_.width; }
    int height() const { return pic_.height; }
    uint32_t* pixels() { return pic_.argb.data(); }
    Picture take();

private:
    Picture pic_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// An interface canvas whose user space is w x h canvas units, sized by canvasSize.
class UnitCanvas : public Canvas {
public:
    UnitCanvas(float scale, double w, double h);
};

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

struct Pt {
    double x, y;
};
struct Seg {
    Pt c1, c2, p;
};
// A closed shape symmetric about x = 0: the left half, from a point on the axis to another, is
// mirrored back to the start.
void mirrored(cairo_t* cr, Pt start, std::initializer_list<Seg> left);
// Fill with the current source, then stroke the same path with a dark outline of the given width.
void fillOutlined(cairo_t* cr, Rgb fill, Rgb line, double width);

// ---- cards
inline constexpr double CARD_W = 1.30;
inline constexpr double CARD_H = 1.80;
inline constexpr double CARD_R = 0.08;
inline constexpr int CARD_MARGIN = 2;  // transparent pixels on every side, for smooth rotated edges

int cardPixelWidth(float ppu);
int cardPixelHeight(float ppu);
// A card-sized canvas whose user space is the card body in world units, y down, (0,0) its top-left.
// Given a blank card of the same size, starts from a copy of its pixels: faces share one body.
class CardCanvas : public Canvas {
public:
    explicit CardCanvas(float ppu, const Picture* blank = nullptr);
};
// The white body with its border, to start faces from.
Picture blankCard(float ppu);
// Moves the card's user space so that drawing made for the top-left corner lands on the bottom-right.
void turnHalf(cairo_t* cr);
// The white body with its rounded corners, and the thin border drawn last.
void cardBody(cairo_t* cr);
void cardBorder(cairo_t* cr);
// Smallest line width that still shows as one pixel, in the current user units per pixel.
double hairline(cairo_t* cr, double wanted);

// A pattern repeating a square cell of `cell` user units, drawn once into a tile of whole pixels (so the
// repeat is seamless) by draw(cr, c), c being the cell size actually used. The tile's corner lands on
// (ox, oy) of the user space current at the call. The caller destroys the pattern.
cairo_pattern_t* tilePattern(cairo_t* cr, double cell, double ox, double oy,
                             const std::function<void(cairo_t*, double)>& draw);

// ---- suits: 0 fiori, 1 picche, 2 cuori, 3 quadri
bool isRed(int suit);
Rgb suitInk(int suit);
// Adds the suit symbol to the path, centred on (cx, cy), h tall; upside down when flipped.
void suitPath(cairo_t* cr, int suit, double cx, double cy, double h, bool flipped = false);
// Fills a suit symbol with the faint top light of printed ink.
void fillSuit(cairo_t* cr, int suit, double cx, double cy, double h, bool flipped = false);
void fillSuit(cairo_t* cr, int suit, double cx, double cy, double h, Rgb ink, bool flipped = false);
// Width of the suit symbol for a height of 1.
double suitAspect(int suit);

// ---- text outlines, made once per font and string and shared by every sheet
enum class Font { IndexSerif, IndexSans, Title };
struct Ink {
    double x0, y0, x1, y1;
};
// Ink box of the text at its reference size.
Ink textInk(Font font, std::string_view text);
// Adds the outline of the text so that its ink box has height h (x scaled by condense) and its
// ink's top-left (ax = 0), centre (ax = 0.5) or right (ax = 1) sits at x, top at y.
// Returns the drawn ink width.
// With ref set, the height h is that of ref's ink (so a Q's tail hangs below the line as in print).
double textPath(cairo_t* cr, Font font, std::string_view text, double x, double y, double h,
                double ax = 0.0, double condense = 1.0, std::string_view ref = {});

// ---- pixels
inline uint32_t premultiply(double r, double g, double b, double a) {
    auto c = [](double v) { return v <= 0 ? 0u : v >= 1 ? 255u : uint32_t(v * 255.0 + 0.5); };
    uint32_t A = c(a);
    auto p = [&](double v) {
        uint32_t x = c(v * a);
        return x > A ? A : x;
    };
    return A << 24 | p(r) << 16 | p(g) << 8 | p(b);
}

// The gold-rimmed enamel disc of every round control, drawn on a 64-unit square, so they look of
// one set.
void roundButton(cairo_t* cr);

}  // namespace art
