/*
 * Provides the drawing layer on top of cairo: canvases whose pixels become a Picture, plus helpers
 * that add shapes, card bodies, suit symbols and text outlines to a context. A canvas is built,
 * drawn on through cr(), then emptied with take(), after which it can no longer be drawn on. Suit
 * and text outlines are built once at a reference size, kept in process-wide stores, and appended
 * to the caller's path under a temporary scale, so callers choose the colour and do the filling.
 * Path helpers such as roundedRect, suitPath and textPath extend the current path, while the fill
 * and stroke helpers use it up.
 */
#include "art/Draw.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace art {

// Linear blend per channel: t = 0 gives a, t = 1 gives b. t is not clamped here, so callers keep
// it within 0 to 1.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Up to 1 the factor scales the channels towards black; above 1 the excess is the share of white
// mixed in. So 1.22 goes 22% of the way to white, and 2 or more gives pure white.
Rgb shade(Rgb c, double f) {
    if (f <= 1.0) return {c.r * f, c.g * f, c.b * f};
    return mix(c, {1, 1, 1}, std::min(1.0, f - 1.0));
}

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The pixel buffer is sized before the surface is made over it and must not be reallocated while
// the surface lives, since cairo keeps its raw address. Sides are raised to at least 1, and the
// zero fill makes the canvas start fully transparent.
Canvas::Canvas(int width, int height, float pixelsPerUnit) {
    pic_.width = std::max(1, width);
    pic_.height = std::max(1, height);
    pic_.pixelsPerUnit = pixelsPerUnit;
    pic_.argb.assign(size_t(pic_.width) * pic_.height, 0u);
    // ARGB32 rows are always width * 4 bytes, so the vector can be cairo's own buffer.
    surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pic_.argb.data()),
                                                   CAIRO_FORMAT_ARGB32, pic_.width, pic_.height,
                                                   pic_.width * 4);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// Ends the drawing and hands the pixels over. The context and surface must be gone before the
// buffer moves out, as cairo writes straight into it; nulling both pointers keeps the destructor
// from releasing them twice. Call it once: afterwards cr() returns null.
Picture Canvas::take() {
    cairo_surface_flush(surface_);
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    return std::move(pic_);
}

float canvasScale(float scale) { return std::clamp(scale, 0.25f, 8.0f); }

// Rounds each side to whole pixels after limiting the scale, and keeps at least 1 pixel. At scale
// 1.5 a 150 x 96 box gives 225 x 144; at 0.25 a box 4 units high is 1 pixel high.
PictureSize canvasSize(float scale, double w, double h) {
    const float s = canvasScale(scale);
    return {std::max(1, int(std::lround(w * s))), std::max(1, int(std::lround(h * s))), s};
}

UnitCanvas::UnitCanvas(float scale, double w, double h)
    : Canvas(canvasSize(scale, w, h).width, canvasSize(scale, w, h).height, canvasScale(scale)) {
    // Scales by the rounded pixel size over the unit size, not by the nominal scale, so the w x h
    // box fills the bitmap exactly. At scale 1.3 a side of 64 units becomes 83 pixels, and the
    // real factor is 83 / 64.
    cairo_scale(cr(), width() / w, height() / h);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius beyond half the shorter side would make the corner arcs overlap, so it is limited
    // there, and a negative one becomes a plain corner.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Keeps cairo from drawing a line from the previous current point to the first arc. The four
    // arcs then run clockwise on screen, and cairo joins them with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// ---- cards

int cardPixelWidth(float ppu) { return int(std::lround(CARD_W * ppu)) + 2 * CARD_MARGIN; }
// The margin is added in pixels after rounding, so it does not grow with the scale: at 100 pixels
// per unit a card is 134 x 184, of which the body takes 130 x 180.
int cardPixelHeight(float ppu) { return int(std::lround(CARD_H * ppu)) + 2 * CARD_MARGIN; }
PictureSize cardSize(float ppu) { return {cardPixelWidth(ppu), cardPixelHeight(ppu), ppu}; }

CardCanvas::CardCanvas(float ppu, const Picture* blank) : Canvas(cardPixelWidth(ppu), cardPixelHeight(ppu), ppu) {
    // The blank is copied only when both sides match, because the copy is row for row with no
    // resampling. Otherwise the canvas stays transparent and the caller gets no body.
    if (blank && blank->width == width() && blank->height == height()) {
        cairo_surface_t* s = cairo_get_target(cr());
        // Writing to the pixels behind cairo's back needs a flush before and mark_dirty after, or
        // cairo may work from stale contents.
        cairo_surface_flush(s);
        std::copy(blank->argb.begin(), blank->argb.end(), pixels());
        cairo_surface_mark_dirty(s);
    }
    // Translating before scaling keeps the margin in pixels; the other way round it would be
    // counted in world units.
    cairo_translate(cr(), CARD_MARGIN, CARD_MARGIN);
    // The body's pixel size is rounded, so the scale keeps its edges on whole pixels.
    cairo_scale(cr(), (width() - 2 * CARD_MARGIN) / CARD_W, (height() - 2 * CARD_MARGIN) / CARD_H);
}

Picture blankCard(float ppu) {
    CardCanvas c(ppu);
    cardBody(c.cr());
    cardBorder(c.cr());
    return c.take();
}

cairo_pattern_t* tilePattern(cairo_t* cr, double cell, double ox, double oy,
                             const std::function<void(cairo_t*, double)>& draw) {
    // Measures how many device pixels one user unit covers. Taking the length of the transformed x
    // vector makes this hold under rotation too, provided x and y share the same scale.
    double dx = 1, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    const double perUnit = std::hypot(dx, dy);
    // The cell is rounded to whole pixels and its size is then worked back from that. At 100
    // pixels per unit a cell of 0.033 becomes 3 pixels, so the size actually used is 0.03.
    const int px = std::max(2, int(std::lround(cell * perUnit)));
    const double used = px / perUnit;
    // On whole device pixels, so the tile is copied, not resampled.
    cairo_user_to_device(cr, &ox, &oy);
    ox = std::round(ox);
    oy = std::round(oy);
    cairo_device_to_user(cr, &ox, &oy);
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px, px);
    cairo_t* t = cairo_create(tile);
    // px / used equals the device scale, so draw works in user-sized units over a square of side
    // used.
    cairo_scale(t, px / used, px / used);
    draw(t, used);
    cairo_destroy(t);
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(tile);
    // The pattern holds its own reference to the tile, so the surface can be released here and
    // lives as long as the pattern.
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
    // Pattern space is the tile's pixels: user units scaled, with the tile's corner at (ox, oy).
    cairo_matrix_t m;
    // A pattern matrix maps user space to the pattern, the reverse of a drawing transform. The
    // translation added second is applied first: (ox, oy) goes to (0, 0), and the result is then
    // scaled to pixels.
    cairo_matrix_init_scale(&m, px / used, px / used);
    cairo_matrix_translate(&m, -ox, -oy);
    cairo_pattern_set_matrix(pat, &m);
    return pat;
}

// A point (x, y) now lands at (CARD_W - x, CARD_H - y), for example (0.1, 0.2) at (1.2, 1.6). The
// change stays in force until the caller restores the context.
void turnHalf(cairo_t* cr) {
    cairo_translate(cr, CARD_W, CARD_H);
    cairo_rotate(cr, M_PI);
}

double hairline(cairo_t* cr, double wanted) {
    double dx = 1, dy = 0;
    // One device pixel expressed in user units. At 50 pixels per unit that is 0.02, so a wanted
    // 0.011 is widened to 0.02; at 100 it is 0.01 and 0.011 stands.
    cairo_device_to_user_distance(cr, &dx, &dy);
    return std::max(wanted, std::hypot(dx, dy));
}

void cardBody(cairo_t* cr) {
    roundedRect(cr, 0, 0, CARD_W, CARD_H, CARD_R);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, CARD_W * 0.3, CARD_H);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.955, 0.945, 0.925);
    cairo_set_source(cr, g);
    // The context keeps a reference to its source, so dropping ours before the fill is fine. The
    // same pattern recurs wherever a gradient is set.
    cairo_pattern_destroy(g);
    cairo_fill(cr);
}

void cardBorder(cairo_t* cr) {
    cairo_save(cr);
    // A clip left by the face's drawing would cut the border; the restore at the end brings that
    // clip back.
    cairo_reset_clip(cr);
    double lw = hairline(cr, 0.011);
    // A stroke straddles its path, so insetting by half the width puts its outer edge exactly on
    // the card's edge. The radius shrinks by the same amount to keep the corners concentric.
    roundedRect(cr, lw / 2, lw / 2, CARD_W - lw, CARD_H - lw, CARD_R - lw / 2);
    cairo_set_line_width(cr, lw);
    cairo_set_source_rgb(cr, 0.50, 0.50, 0.52);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---- suits

bool isRed(int suit) { return suit == 2 || suit == 3; }
Rgb suitInk(int suit) { return isRed(suit) ? INK_RED : INK_BLACK; }

void mirrored(cairo_t* cr, Pt start, std::initializer_list<Seg> left) {
    std::vector<Seg> s(left);
    cairo_move_to(cr, start.x, start.y);
    for (const Seg& g : s) cairo_curve_to(cr, g.c1.x, g.c1.y, g.c2.x, g.c2.y, g.p.x, g.p.y);
    // Walks the left half backwards with x negated. A reversed Bezier swaps its control points and
    // ends where the segment began, which is the previous segment's end or, for the first one,
    // start. Both ends of the half must lie on x = 0 for the sides to meet.
    for (size_t i = s.size(); i-- > 0;) {
        Pt from = i ? s[i - 1].p : start;
        cairo_curve_to(cr, -s[i].c2.x, s[i].c2.y, -s[i].c1.x, s[i].c1.y, -from.x, from.y);
    }
    cairo_close_path(cr);
}

void fillOutlined(cairo_t* cr, Rgb fill, Rgb line, double width) {
    setColor(cr, fill);
    // The path is kept for the stroke, which then uses it up. The outline is centred on the edge,
    // so half its width covers the fill.
    cairo_fill_preserve(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, hairline(cr, width));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

namespace {

// Adds one symbol about the origin, roughly one unit tall with y pointing down, so suitPath can
// scale it directly by the wanted height.
void unitSuit(cairo_t* cr, int suit) {
    switch (suit) {
    case 0:  // fiori: three leaves and a flared stem, all wound the same way so they fill as one
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, -0.268, 0.218, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, -0.257, 0.072, 0.218, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.257, 0.072, 0.218, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        // This small disc covers the gap left in the middle, where the three leaves do not quite
        // meet.
        cairo_arc(cr, 0, -0.02, 0.13, 0, 2 * M_PI);
        cairo_move_to(cr, 0.05, 0.0);
        cairo_curve_to(cr, 0.05, 0.30, 0.12, 0.44, 0.22, 0.50);
        cairo_line_to(cr, -0.22, 0.50);
        cairo_curve_to(cr, -0.12, 0.44, -0.05, 0.30, -0.05, 0.0);
        cairo_close_path(cr);
        break;
    case 1:  // picche
        mirrored(cr, {0, -0.5},
                 {{{-0.05, -0.38}, {-0.22, -0.26}, {-0.34, -0.14}},
                  {{-0.46, -0.02}, {-0.50, 0.08}, {-0.49, 0.17}},
                  {{-0.48, 0.31}, {-0.37, 0.39}, {-0.25, 0.39}},
                  {{-0.15, 0.39}, {-0.08, 0.35}, {-0.04, 0.28}},
                  {{-0.04, 0.38}, {-0.11, 0.46}, {-0.21, 0.50}},
                  {{-0.14, 0.50}, {-0.07, 0.50}, {0, 0.50}}});
        break;
    case 2:  // cuori
        mirrored(cr, {0, 0.5},
                 {{{-0.06, 0.40}, {-0.22, 0.27}, {-0.33, 0.15}},
                  {{-0.45, 0.02}, {-0.50, -0.09}, {-0.49, -0.21}},
                  {{-0.48, -0.39}, {-0.36, -0.49}, {-0.24, -0.49}},
                  {{-0.12, -0.49}, {-0.04, -0.42}, {0, -0.31}}});
        break;
    default:  // quadri, with gently hollow sides
        mirrored(cr, {0, -0.5},
                 {{{-0.11, -0.31}, {-0.24, -0.16}, {-0.39, 0}},
                  {{-0.24, 0.16}, {-0.11, 0.31}, {0, 0.5}}});
        break;
    }
}

// Holds the four unit outlines and owns them. The 1 x 1 surface exists only because cairo needs a
// context to record a path; path coordinates are not limited by its size.
struct SuitShapes {
    cairo_path_t* path[4] = {};
    SuitShapes() {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* cr = cairo_create(s);
        for (int i = 0; i < 4; ++i) {
            cairo_new_path(cr);
            unitSuit(cr, i);
            path[i] = cairo_copy_path(cr);
        }
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
    ~SuitShapes() {
        for (auto* p : path) cairo_path_destroy(p);
    }
};

const SuitShapes& suitShapes() {
    // Built on first use, which C++ guards against concurrent callers, and only read afterwards,
    // so threads can share it without a lock.
    static const SuitShapes shapes;
    return shapes;
}

}  // namespace

// Follows the extents in unitSuit and must change with them: the leaves reach 0.257 + 0.218 =
// 0.475 each way, hence 0.95, and quadri reaches 0.39, hence 0.78.
double suitAspect(int suit) {
    switch (suit) {
    case 0: return 0.95;
    case 1: return 0.98;
    case 2: return 0.98;
    default: return 0.78;
    }
}

void suitPath(cairo_t* cr, int suit, double cx, double cy, double h, bool flipped) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, h, h);
    if (flipped) cairo_rotate(cr, M_PI);
    // Points are transformed as they are appended, and the path is not part of the state saved by
    // cairo, so restoring resets the scale but keeps the symbol.
    cairo_append_path(cr, suitShapes().path[std::clamp(suit, 0, 3)]);
    cairo_restore(cr);
}

void fillSuit(cairo_t* cr, int suit, double cx, double cy, double h, Rgb ink, bool flipped) {
    suitPath(cr, suit, cx, cy, h, flipped);
    // The gradient is set in the caller's space, outside the flip, so a flipped symbol is still
    // lighter at its upper end. The plain ink sits at 0.55 of the height.
    cairo_pattern_t* g = cairo_pattern_create_linear(cx, cy - h / 2, cx, cy + h / 2);
    Rgb top = shade(ink, 1.22), bottom = shade(ink, 0.86);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, ink.r, ink.g, ink.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill(cr);
}

void fillSuit(cairo_t* cr, int suit, double cx, double cy, double h, bool flipped) {
    fillSuit(cr, suit, cx, cy, h, suitInk(suit), flipped);
}

// ---- text

namespace {

// A plain holder that copies its pointer freely; the path belongs to TextCache, whose destructor
// frees it.
struct TextShape {
    cairo_path_t* path = nullptr;
    Ink ink{};
};

const char* fontName(Font f) {
    switch (f) {
    case Font::IndexSerif: return "DejaVu Serif Bold";
    case Font::IndexSans: return "DejaVu Sans Bold";
    default: return "DejaVu Serif Bold";
    }
}

class TextCache {
public:
    ~TextCache() {
        for (auto& [k, v] : shapes_) cairo_path_destroy(v.path);
    }
    const TextShape& get(Font font, std::string_view text) {
        // The lock also covers make, so two threads cannot build the same entry twice. The
        // returned reference outlives the lock because map nodes do not move on insertion and
        // entries are not removed before the cache is destroyed.
        std::lock_guard lock(mutex_);
        auto key = std::make_pair(int(font), std::string(text));
        auto it = shapes_.find(key);
        if (it != shapes_.end()) return it->second;
        return shapes_.emplace(key, make(font, key.second)).first->second;
    }

private:
    static TextShape make(Font font, const std::string& text) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* cr = cairo_create(s);
        // Outlines are scaled to many sizes, so they must not be hinted for one of them.
        cairo_font_options_t* fo = cairo_font_options_create();
        cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
        PangoLayout* layout = pango_cairo_create_layout(cr);
        pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
        pango_layout_context_changed(layout);
        PangoFontDescription* d = pango_font_description_from_string(fontName(font));
        // An absolute size is in device units, so the outline is built at 100 pixels whatever the
        // screen's resolution. Ink boxes are measured at this size.
        pango_font_description_set_absolute_size(d, 100.0 * PANGO_SCALE);
        pango_layout_set_font_description(layout, d);
        pango_layout_set_text(layout, text.c_str(), int(text.size()));
        pango_cairo_layout_path(cr, layout);
        TextShape shape;
        // Measures the filled outline, not the layout's line box, and leaves the path in place for
        // the copy on the next line.
        cairo_fill_extents(cr, &shape.ink.x0, &shape.ink.y0, &shape.ink.x1, &shape.ink.y1);
        shape.path = cairo_copy_path(cr);
        pango_font_description_free(d);
        g_object_unref(layout);
        cairo_font_options_destroy(fo);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        // Text without ink, such as a space, has an empty box; this unit box keeps textPath from
        // dividing by a zero height.
        if (shape.ink.y1 <= shape.ink.y0) shape.ink = {0, 0, 1, 1};
        return shape;
    }

    std::mutex mutex_;
    std::map<std::pair<int, std::string>, TextShape> shapes_;
};

TextCache& textCache() {
    static TextCache cache;
    return cache;
}

}  // namespace

Ink textInk(Font font, std::string_view text) { return textCache().get(font, text).ink; }

double textPath(cairo_t* cr, Font font, std::string_view text, double x, double y, double h, double ax,
                double condense, std::string_view ref) {
    const TextShape& t = textCache().get(font, text);
    Ink scaleInk = ref.empty() ? t.ink : textCache().get(font, ref).ink;
    // Only the height comes from ref; width and position still use the text's own ink.
    double sy = h / (scaleInk.y1 - scaleInk.y0);
    double sx = sy * condense;
    double w = (t.ink.x1 - t.ink.x0) * sx;
    cairo_save(cr);
    // Cancels the ink's own offset so that its edge lands on the requested point. With ink x from
    // 10 to 60, sx = 0.2 and ax = 0.5, w is 10 and the shift is x - 5 - 2, so the ink runs from x
    // - 5 to x + 5.
    cairo_translate(cr, x - ax * w - t.ink.x0 * sx, y - t.ink.y0 * sy);
    cairo_scale(cr, sx, sy);
    cairo_append_path(cr, t.path);
    cairo_restore(cr);
    return w;
}

}  // namespace art
