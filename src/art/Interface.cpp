/*
 * Draws the interface's sheets: round menu icons, panel and button pieces, variants of the world
 * sheets at interface scale, and the application icon. Each sheet function opens a canvas in fixed
 * design units for every picture, calls small drawing routines on its context and collects the
 * results of take(). The matching size functions work out the same dimensions without drawing, so
 * the order, count and boxes in each pair have to agree. Variants are looked up by sheet name,
 * drawn at a density per world unit and then relabelled in canvas units.
 */
#include "art/Interface.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "art/Colours.hpp"
#include "art/Icon.hpp"
#include "art/Sheets.hpp"

namespace art {

static_assert(kTableColours == TABLE_COLOURS && kCardColours == CARD_COLOURS,
              "the settings accept exactly the colours drawn");

namespace {

const Rgb ICON_INK = rgb(0xFFF6DE);
const Rgb FELT_LIGHT = rgb(0x2A8A50);
const Rgb FELT_DARK = rgb(0x0B3A20);

using UiCanvas = UnitCanvas;

// Only sets the source; the caller fills. The gradient is vertical in the user space current at
// the call, and beyond y0 and y1 cairo extends the end colours.
void linear(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// Sets the pen and the colour but draws nothing. The settings persist, so later strokes and fills
// in the same icon reuse them until changed.
void ink(cairo_t* cr, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    setColor(cr, ICON_INK);
}

void house(cairo_t* cr) {
    cairo_move_to(cr, 18, 32);
    cairo_line_to(cr, 32, 19);
    cairo_line_to(cr, 46, 32);
    ink(cr, 4);
    cairo_stroke(cr);
    // The walls start at y = 30, above the ends of the roof at 32, so the strokes overlap and
    // leave no gap at the eaves.
    cairo_move_to(cr, 22, 30);
    cairo_line_to(cr, 22, 45);
    cairo_line_to(cr, 42, 45);
    cairo_line_to(cr, 42, 30);
    ink(cr, 3.4);
    cairo_stroke(cr);
    roundedRect(cr, 29, 35, 6, 10, 1);
    // The door takes its colour from the last ink call, since a fill uses the same source as a
    // stroke.
    cairo_fill(cr);
}

void gear(cairo_t* cr) {
    const double c = 32;
    cairo_new_path(cr);
    const int teeth = 8;
    // Sixteen arcs of 22.5 degrees alternate between the outer and inner radius; cairo links
    // consecutive arcs with straight lines, which form the flanks of the teeth. The half-step
    // offset centres the first tooth on angle 0.
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = (i - 0.5) * M_PI / teeth, a1 = (i + 0.5) * M_PI / teeth;
        const double r = i % 2 ? 11.5 : 15.5;
        cairo_arc(cr, c, c, r, a0, a1);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, c, c, 5.2, 2 * M_PI, 0);
    setColor(cr, ICON_INK);
    // Even-odd filling leaves the inner circle empty, which lets the button show through the hub.
    // The rule is context state, so the default is put back after the fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void palette(cairo_t* cr) {
    // The palette's blob with a thumb hole, and a drop of each table colour.
    cairo_save(cr);
    cairo_translate(cr, 32, 33);
    // A unit circle under unequal scales becomes an ellipse 33 x 27 units. The restore comes
    // before the thumb hole, which would otherwise be squashed as well.
    cairo_scale(cr, 16.5, 13.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 38, 41, 3.4, 2 * M_PI, 0);
    setColor(cr, ICON_INK);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const Rgb drops[4] = {rgb(0x1C7340), rgb(0x1D5592), rgb(0x8E202C), rgb(0x84522C)};
    const Pt at[4] = {{22.5, 32}, {27, 25}, {35, 24}, {42, 29}};
    // Each drop is filled before the next arc starts, because the fill clears the path and so no
    // line joins the circles.
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, at[i].x, at[i].y, 3.4, 0, 2 * M_PI);
        setColor(cr, drops[i]);
        cairo_fill(cr);
    }
}

void cross(cairo_t* cr) {
    // Two separate segments in one path, drawn by a single stroke.
    cairo_move_to(cr, 23, 23);
    cairo_line_to(cr, 41, 41);
    cairo_move_to(cr, 41, 23);
    cairo_line_to(cr, 23, 41);
    ink(cr, 5);
    cairo_stroke(cr);
}

void info(cairo_t* cr) {
    cairo_arc(cr, 32, 21, 3.3, 0, 2 * M_PI);
    setColor(cr, ICON_INK);
    // The fill empties the path, so the stem and foot that follow are stroked without outlining
    // the dot again.
    cairo_fill(cr);
    cairo_move_to(cr, 28, 28.5);
    cairo_line_to(cr, 33.5, 28.5);
    cairo_line_to(cr, 33.5, 44);
    cairo_move_to(cr, 28, 44.5);
    cairo_line_to(cr, 39, 44.5);
    ink(cr, 4);
    cairo_stroke(cr);
}

void bulb(cairo_t* cr) {
    // the glass, its neck and the screw base: the hint
    cairo_arc(cr, 32, 27, 10.5, M_PI * 0.80, M_PI * 2.20);
    cairo_line_to(cr, 36.5, 40);
    cairo_line_to(cr, 27.5, 40);
    cairo_close_path(cr);
    ink(cr, 3.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 28, 44);
    cairo_line_to(cr, 36, 44);
    cairo_move_to(cr, 29.5, 48);
    cairo_line_to(cr, 34.5, 48);
    // Still uses the 3.2 pen set for the glass.
    cairo_stroke(cr);
    // a glint
    cairo_arc(cr, 32, 27, 5.5, M_PI * 1.05, M_PI * 1.45);
    ink(cr, 2.2);
    cairo_stroke(cr);
}

void undoArrow(cairo_t* cr) {
    // a hook turning back to the left: take back
    cairo_move_to(cr, 24, 26);
    cairo_line_to(cr, 36, 26);
    // The half circle of radius 9 about (36, 35) starts at (36, 26) and ends at (36, 44), exactly
    // where the upper and lower lines run, so the hook has no kink.
    cairo_arc(cr, 36, 35, 9, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, 25, 44);
    ink(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, 30, 19.5);
    cairo_line_to(cr, 22.5, 26);
    cairo_line_to(cr, 30, 32.5);
    cairo_stroke(cr);
}

void moveList(cairo_t* cr) {
    // a list of moves: dots and lines, the game told so far
    for (int i = 0; i < 4; ++i) {
        // Rows fall at y = 22, 29, 36 and 43; the last line stops at 36 instead of 43, like an
        // unfinished row.
        const double y = 22 + 7 * i;
        cairo_arc(cr, 22, y, 1.9, 0, 2 * M_PI);
        // Called here for the colour alone; the pen width has no effect on the filled dot.
        ink(cr, 1);
        cairo_fill(cr);
        cairo_move_to(cr, 28, y);
        cairo_line_to(cr, i == 3 ? 36 : 43, y);
        ink(cr, 3.2);
        cairo_stroke(cr);
    }
}

void scoreSheet(cairo_t* cr) {
    // a sheet of paper with a line climbing across it: the score and its chart
    roundedRect(cr, 19, 17, 26, 31, 3);
    ink(cr, 3.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 24, 41);
    cairo_line_to(cr, 29.5, 33);
    cairo_line_to(cr, 34, 36);
    cairo_line_to(cr, 40, 25);
    ink(cr, 3);
    cairo_stroke(cr);
    // Marks the end of the chart line, at the same point as its last vertex, in the colour left by
    // ink.
    cairo_arc(cr, 40, 25, 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
}

// a gold rule fading at both ends
void goldRule(cairo_t* cr, double x, double y, double w, double h) {
    // The gradient spans exactly x to x + w, so the fade reaches zero at both ends whatever the
    // length.
    cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, GOLD.r, GOLD.g, GOLD.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, GOLD.r, GOLD.g, GOLD.b, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, GOLD.r, GOLD.g, GOLD.b, 0);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// A glassy dark-green plate with a gold rim, the look of the end-of-game panel, drawn at its own size.
void plate(cairo_t* cr, double w, double h, double r, bool titleBand, double ruleY = 86) {
    // The shadow goes first and ends 3 units below the face (h - 1 against h - 4), so only its
    // lower rim shows beneath the plate.
    roundedRect(cr, 4, 7, w - 8, h - 8, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    roundedRect(cr, 2, 2, w - 4, h - 6, r);
    linear(cr, 0, h, rgb(0x12331F), rgb(0x081A10), 0.97);
    // Keeps the outline so that the gold rim is stroked on the very edge of the face.
    cairo_fill_preserve(cr);
    setColor(cr, GOLD);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // This line sits 7 units further in than the rim, so its radius is 7 smaller to keep the
    // corners parallel: 24 becomes 17. It does not go below 4.
    roundedRect(cr, 9, 9, w - 18, h - 20, std::max(4.0, r - 7));
    setColor(cr, GOLD, 0.55);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The rule starts 40 units from either side. ruleY is measured from the plate's top and has to
    // suit the title placed over it.
    if (titleBand) goldRule(cr, 40, ruleY, w - 80, 2);
}

void pressedButton(cairo_t* cr) {
    // The button of "Png/bottoni" pushed in: no drop shadow, darker face, the light at the bottom.
    roundedRect(cr, 2, 4, 188, 56, 24);
    linear(cr, 4, 60, GOLD_DARK, rgb(0xD9B45A));
    cairo_fill(cr);
    roundedRect(cr, 5, 7, 182, 50, 21);
    linear(cr, 7, 57, rgb(0x063019), rgb(0x0F4527));
    cairo_fill(cr);
    // A dark strip along the top edge reads as the shadow of the rim on the sunken face.
    roundedRect(cr, 9, 8, 174, 8, 4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
}

void choice(cairo_t* cr, bool chosen) {
    const double w = 160, h = 52, r = 18;
    // Both states fill the same 160 x 52 box, so one can replace the other without moving
    // anything. The chosen one is gold with a shadow and a pale gloss; it returns before the green
    // look below.
    if (chosen) {
        roundedRect(cr, 2, 4, w - 4, h - 5, r);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
        roundedRect(cr, 2, 2, w - 4, h - 6, r);
        linear(cr, 2, h - 4, rgb(0xFFE7A0), GOLD_DARK);
        cairo_fill(cr);
        roundedRect(cr, 7, 4, w - 14, 16, 8);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_fill(cr);
        return;
    }
    roundedRect(cr, 3, 3, w - 6, h - 7, r);
    linear(cr, 3, h - 4, rgb(0x1A4A2E), rgb(0x0B2417));
    cairo_fill_preserve(cr);
    setColor(cr, GOLD, 0.75);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// drawn at the size it is shown: stretched, its round corners would swell into blurred bulges
void frame(cairo_t* cr, double w, double h) {
    // Strokes only, so the middle stays transparent. The gold line covers 1 to 5 units from the
    // edge and the dark one 6.75 to 8.25, which leaves a narrow gap between them.
    roundedRect(cr, 3, 3, w - 6, h - 6, 12);
    setColor(cr, GOLD);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRect(cr, 7.5, 7.5, w - 15, h - 15, 8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

}  // namespace

std::vector<Picture> menuIcons(float scale) {
    // The position in this array is the icon's index in the sheet. A change in their number must
    // also be made in menuIconSizes.
    void (*draw[9])(cairo_t*) = {house, gear, palette, cross, info, bulb, undoArrow, scoreSheet, moveList};
    std::vector<Picture> sheet;
    for (auto* d : draw) {
        // A fresh canvas for each icon keeps pens, fill rules and leftover paths from reaching the
        // next one. The disc is drawn first because the symbol lies on top of it.
        UiCanvas c(scale, 64, 64);
        roundButton(c.cr());
        d(c.cr());
        sheet.push_back(c.take());
    }
    return sheet;
}

// Nine equal entries, one for each routine in menuIcons, in the same 64-unit box.
std::vector<PictureSize> menuIconSizes(float scale) { return std::vector(9, canvasSize(scale, 64, 64)); }

// the boxes menuPieces draws, in its order
std::vector<PictureSize> menuPieceSizes(float scale) {
    // Entries are matched to menuPieces by index, so a piece added, moved or resized there needs
    // the same change here. The 160 x 52 box appears twice, for the two states of a choice.
    return {canvasSize(scale, 192, 64), canvasSize(scale, 1120, 150), canvasSize(scale, 760, 600),
            canvasSize(scale, 160, 52), canvasSize(scale, 160, 52),   canvasSize(scale, 150, 96),
            canvasSize(scale, 1180, 640), canvasSize(scale, 560, 4),   canvasSize(scale, 312, 118),
            canvasSize(scale, 640, 300)};
}

// Ten pieces are pushed in a fixed order. The box given to the canvas is repeated in the drawing
// call, so the two must be changed together.
std::vector<Picture> menuPieces(float scale) {
    std::vector<Picture> sheet;
    {
        UiCanvas c(scale, 192, 64);
        pressedButton(c.cr());
        sheet.push_back(c.take());
    }
    {
        UiCanvas c(scale, 1120, 150);
        plate(c.cr(), 1120, 150, 24, false);
        sheet.push_back(c.take());
    }
    {
        UiCanvas c(scale, 760, 600);
        plate(c.cr(), 760, 600, 30, true);
        sheet.push_back(c.take());
    }
    // The unchosen look comes first, at index 3, and the chosen one follows at index 4.
    for (bool chosen : {false, true}) {
        UiCanvas c(scale, 160, 52);
        choice(c.cr(), chosen);
        sheet.push_back(c.take());
    }
    {
        UiCanvas c(scale, 150, 96);
        frame(c.cr(), 150, 96);
        sheet.push_back(c.take());
    }
    {
        UiCanvas c(scale, 1180, 640);
        plate(c.cr(), 1180, 640, 30, true);
        sheet.push_back(c.take());
    }
    {
        UiCanvas c(scale, 560, 4);
        // The rule is 2 units thick in a box 4 units high, leaving one clear unit above and below.
        goldRule(c.cr(), 0, 1, 560, 2);
        sheet.push_back(c.take());
    }
    {
        UiCanvas c(scale, 312, 118);
        frame(c.cr(), 312, 118);
        sheet.push_back(c.take());
    }
    {
        // a question's panel, its rule under a title that stands 88 units over the centre
        UiCanvas c(scale, 640, 300);
        plate(c.cr(), 640, 300, 26, true, 98);
        sheet.push_back(c.take());
    }
    return sheet;
}

namespace {

enum class VariantKind { None, Table, Logo, Back, Joker, Faces };
// What a sheet name resolves to. The defaults describe an unknown name: kind None, with a zero
// density that must not be used as a divisor.
struct Variant {
    VariantKind kind = VariantKind::None;
    float perWorld = 0;  // canvas units per world unit: enough pixels for its largest use on a panel
    int colour = 0;
};

// Turns a sheet name into what to draw and how densely. Fixed names match whole; card backs and
// jokers carry their colour as a trailing digit. Anything else gives a Variant of kind None.
Variant variantOf(std::string_view worldSheet) {
    if (worldSheet == "tavolo") return {VariantKind::Table, 24, 0};
    if (worldSheet == "logo_mini_spritesheet") return {VariantKind::Logo, 200, 0};
    // the large faces, whose index reads on the small cards of a page
    if (worldSheet == "cards_big") return {VariantKind::Faces, 100, 0};
    if (worldSheet.starts_with("retro_") || worldSheet.starts_with("jolly_")) {
        // Both prefixes are 6 characters long, so the rest must be exactly one character, a digit
        // below CARD_COLOURS. A name like "retro_12" or a bare "retro_" is refused.
        const std::string_view tail = worldSheet.substr(6);
        if (tail.size() != 1 || tail[0] < '0' || tail[0] >= char('0' + CARD_COLOURS)) return {};
        // The prefix has already been checked, so the first letter is enough to tell the two
        // apart.
        return {worldSheet[0] == 'r' ? VariantKind::Back : VariantKind::Joker, 100, tail[0] - '0'};
    }
    return {};
}

// Stops at 3, well short of the 8 allowed by canvasScale, because these sheets are dense: at 3 the
// faces use 300 pixels per world unit, and cardSize gives 394 x 544 for each of 52 cards.
float variantScale(float scale) { return std::clamp(scale, 0.25f, 3.0f); }

}  // namespace

// Draws a world sheet again with interface density. ppu is in pixels per world unit, as the sheet
// makers expect, and is divided back to canvas units at the end. An unknown name returns an empty
// sheet.
std::vector<Picture> interfaceVariant(std::string_view worldSheet, float scale) {
    const Variant v = variantOf(worldSheet);
    const float ppu = variantScale(scale) * v.perWorld;
    std::vector<Picture> sheet;
    switch (v.kind) {
        case VariantKind::Table: sheet = tableSurfaces(ppu); break;
        case VariantKind::Logo: sheet = logos(ppu); break;
        case VariantKind::Back: sheet = backs(ppu, v.colour); break;
        case VariantKind::Joker: sheet = jokers(ppu, v.colour); break;
        case VariantKind::Faces: sheet = cardFaces(ppu, true); break;
        case VariantKind::None: return {};
    }
    // sized in canvas units from now on
    for (Picture& p : sheet) p.pixelsPerUnit /= v.perWorld;
    return sheet;
}

// Must follow interfaceVariant case by case, with the same scale and number of pictures. For
// "cards_big" at scale 2, ppu is 200, each card is 264 x 364 pixels, and dividing by 100 reports 2
// pixels per canvas unit.
std::vector<PictureSize> interfaceVariantSizes(std::string_view worldSheet, float scale) {
    const Variant v = variantOf(worldSheet);
    const float ppu = variantScale(scale) * v.perWorld;
    std::vector<PictureSize> sizes;
    switch (v.kind) {
        case VariantKind::Table: sizes.assign(TABLE_COLOURS, tableSurfaceSize(ppu)); break;
        case VariantKind::Logo: sizes.assign(TABLE_COLOURS, logoSize(ppu)); break;
        case VariantKind::Back:
        // The counts of 2 and 52 are written out here, not taken from the drawn sheets, so they
        // need changing by hand whenever those sheets grow or shrink.
        case VariantKind::Joker: sizes.assign(2, cardSize(ppu)); break;
        case VariantKind::Faces: sizes.assign(52, cardSize(ppu)); break;
        case VariantKind::None: return {};
    }
    for (PictureSize& p : sizes) p.pixelsPerUnit /= v.perWorld;
    return sizes;
}

Picture appIcon(int pixels) {
    // A side outside 16 to 1024 is limited, so the returned picture can differ from the size asked
    // for: 8 gives 16. The design itself is always laid out on 64 units.
    const int n = std::clamp(pixels, 16, 1024);
    Canvas c(n, n, float(n) / 64.0f);
    cairo_t* cr = c.cr();
    cairo_scale(cr, n / 64.0, n / 64.0);
    // gold-framed felt tile
    roundedRect(cr, 2, 2, 60, 60, 13);
    linear(cr, 2, 62, rgb(0xFFE39A), GOLD_DARK);
    cairo_fill(cr);
    // The felt sits 2.5 units inside the gold tile, and the gold left around it is the frame.
    roundedRect(cr, 4.5, 4.5, 55, 55, 11);
    // The bright centre is placed above the middle, at y = 26, so the light seems to fall from the
    // top. The outer circle of radius 40 reaches past the tile's corners.
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 26, 4, 32, 32, 40);
    cairo_pattern_add_color_stop_rgb(g, 0, FELT_LIGHT.r, FELT_LIGHT.g, FELT_LIGHT.b);
    cairo_pattern_add_color_stop_rgb(g, 1, FELT_DARK.r, FELT_DARK.g, FELT_DARK.b);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill(cr);
    // two cards fanned: the ace of hearts over the ace of spades
    auto card = [cr](double cx, double cy, double angle, int suit) {
        // Each card is drawn about its own centre in a turned space; the save and restore keep one
        // card's turn from adding to the next.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        // The shadow is offset within the card's own space, so its direction turns slightly with
        // the card.
        roundedRect(cr, -11 + 1.2, -15.5 + 1.6, 22, 31, 3);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
        roundedRect(cr, -11, -15.5, 22, 31, 3);
        setColor(cr, rgb(0xFFFDF8));
        cairo_fill_preserve(cr);
        setColor(cr, rgb(0x8A8A80));
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
        fillSuit(cr, suit, 0, 0, 13);
        // Placed by its ink: left edge at -7.5, top at -13 and 6 units high, which puts it in the
        // card's upper left corner above the symbol.
        textPath(cr, Font::IndexSans, "A", -7.5, -13, 6);
        setColor(cr, suitInk(suit));
        cairo_fill(cr);
        cairo_restore(cr);
    };
    // Drawing order decides the overlap, so the card on top comes second. A negative angle leans
    // the first card to the left, a positive one leans the second to the right.
    card(24, 28, -0.30, 1);
    card(38, 27, 0.22, 2);
    // the seal with 40
    cairo_arc(cr, 44, 46, 11, 0, 2 * M_PI);
    // The seal's shadow is a slightly larger disc, shifted right and down, and has to be filled
    // before the seal covers it.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, 43.5, 45, 10.5, 0, 2 * M_PI);
    linear(cr, 35, 56, rgb(0xFFE9A0), rgb(0xB07F1C));
    cairo_fill_preserve(cr);
    setColor(cr, rgb(0x5A3D08));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // With ax at 0.5 the number is centred on the seal's x. Its ink runs from y = 40 to 49.5,
    // close to evenly about the seal's centre at 45.
    textPath(cr, Font::Title, "40", 43.5, 40, 9.5, 0.5);
    setColor(cr, rgb(0x1B2A12));
    cairo_fill(cr);
    return c.take();
}

}  // namespace art
