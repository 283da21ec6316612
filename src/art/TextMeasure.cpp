/*
 * Lays text out with Pango on a throwaway one-pixel surface and returns its extent plus a margin
 * on every side, without drawing it.
 */
#include "art/TextMeasure.hpp"

#include <pango/pangocairo.h>

namespace art {

TextSize measureText(const std::string& text, int px, bool bold) {
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(probe);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(bold ? kUiFontBold : kUiFont);
    // An absolute size is in Pango units per device pixel, so px 20 gives 20 * 0.75 = 15 pixels,
    // independent of the font resolution.
    pango_font_description_set_absolute_size(font, px * PANGO_SCALE * kUiFontScale);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.c_str(), -1);
    TextSize s;
    pango_layout_get_pixel_size(layout, &s.width, &s.height);
    s.width += 2 * kUiTextMargin;
    s.height += 2 * kUiTextMargin;
    g_object_unref(layout);
    pango_font_description_free(font);
    cairo_destroy(cr);
    cairo_surface_destroy(probe);
    return s;
}

}  // namespace art
