// The computer players' faces: small round portraits in the manner of the court cards, one per name
// the seats may take, told apart by skin, hair and clothes.

#include <cmath>

#include "art/Draw.hpp"
#include "art/Interface.hpp"
#include "art/Sheets.hpp"

namespace art {

namespace {

struct Face {
    Rgb skin, hair, coat, back;
    bool longHair;
    bool moustache;
    bool glasses;
};

// in the order of the names (GameStory's list): Giulia, Marco, Lucia, Paolo, Chiara, Franco, Anna, Nino
const Face kFaces[PORTRAITS] = {
    {rgb(0xF5D3B0), rgb(0x5A3214), rgb(0xB0283A), rgb(0x2E6E8E), true, false, false},
    {rgb(0xE8B98F), rgb(0x1E1A18), rgb(0x1F4A9A), rgb(0x7A8E3A), false, true, false},
    {rgb(0xF7DCC0), rgb(0xC98A2E), rgb(0x2C7A4B), rgb(0x8E3A5E), true, false, true},
    {rgb(0xD9A57A), rgb(0x8A8A8A), rgb(0x6B4423), rgb(0x3A5E8E), false, false, true},
    {rgb(0xEFC7A2), rgb(0x2B1B12), rgb(0x7B3FA0), rgb(0xB0703A), true, false, false},
    {rgb(0xF0C9A0), rgb(0xB8B8B8), rgb(0x2E2E3A), rgb(0xA03A3A), false, true, false},
    {rgb(0xC98E62), rgb(0x121010), rgb(0xD8A33A), rgb(0x3A8E7A), true, false, false},
    {rgb(0xF2CDA8), rgb(0x7A4A20), rgb(0x3A7A2E), rgb(0x5E4A8E), false, false, false},
};

void portrait(cairo_t* cr, const Face& f) {
    const double c = 32;
    // the medallion: a gold rim round a coloured ground
    cairo_arc(cr, c, c, 30, 0, 2 * M_PI);
    setColor(cr, GOLD_DARK);
    cairo_fill(cr);
    cairo_arc(cr, c, c, 27.5, 0, 2 * M_PI);
    setColor(cr, f.back);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // shoulders
    cairo_move_to(cr, 8, 64);
    cairo_curve_to(cr, 10, 47, 20, 44, 32, 44);
    cairo_curve_to(cr, 44, 44, 54, 47, 56, 64);
    cairo_close_path(cr);
    fillOutlined(cr, f.coat, shade(f.coat, 0.5), 1.2);
    // long hair falls behind the neck
    if (f.longHair) {
        roundedRect(cr, 17, 22, 30, 28, 10);
        setColor(cr, f.hair);
        cairo_fill(cr);
    }
    // neck and head
    cairo_rectangle(cr, 28, 38, 8, 8);
    setColor(cr, shade(f.skin, 0.9));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, c, 29);
    cairo_scale(cr, 10.5, 12.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillOutlined(cr, f.skin, shade(f.skin, 0.6), 1.0);
    // hair on top
    cairo_save(cr);
    cairo_translate(cr, c, 27);
    cairo_scale(cr, 11.5, 11);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
    setColor(cr, f.hair);
    cairo_fill(cr);
    // eyes, mouth
    setColor(cr, INK_BLACK);
    cairo_arc(cr, 28, 30, 1.4, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 36, 30, 1.4, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.3);
    if (f.moustache) {
        cairo_move_to(cr, 27.5, 35.5);
        cairo_curve_to(cr, 30, 33.5, 34, 33.5, 36.5, 35.5);
        setColor(cr, f.hair);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, 28.5, 35.5);
        cairo_curve_to(cr, 30.5, 37.5, 33.5, 37.5, 35.5, 35.5);
        setColor(cr, rgb(0x9A3A3A));
        cairo_stroke(cr);
    }
    if (f.glasses) {
        cairo_set_line_width(cr, 1.0);
        setColor(cr, INK_BLACK);
        cairo_arc(cr, 28, 30, 3.4, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, 36, 30, 3.4, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_move_to(cr, 31.4, 30);
        cairo_line_to(cr, 32.6, 30);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace

std::vector<Picture> portraits(float scale) {
    std::vector<Picture> sheet;
    for (const Face& f : kFaces) {
        UnitCanvas c(scale, 64, 64);
        portrait(c.cr(), f);
        sheet.push_back(c.take());
    }
    return sheet;
}

std::vector<PictureSize> portraitSizes(float scale) { return std::vector(size_t(PORTRAITS), canvasSize(scale, 64, 64)); }

}  // namespace art
