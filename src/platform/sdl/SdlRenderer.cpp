/*
 * Turns a list of draw items into SDL copies: for each item on screen draw() gets a picture from
 * texture() or a line of text from textTexture() and places it. Both look in a cache first and on
 * a miss pass fresh pixels to upload(), which settles how the texture blends. That choice stays in
 * premultipliedBlend_, which draw() reads to scale its colours to match. The caches own their
 * textures and the destructor frees them, so the SDL renderer has to outlive this object.
 */
#include "platform/sdl/SdlRenderer.hpp"

#include "art/TextMeasure.hpp"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "art/Picture.hpp"
#include "platform/Assets.hpp"

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Assets& assets) : renderer_(renderer), assets_(assets) {
    // cairo's pixels are premultiplied
    premultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SdlRenderer::~SdlRenderer() { clearCache(); }

void SdlRenderer::clearCache() {
    for (auto& [k, v] : sheets_)
        for (Texture& t : v)
            if (t.tex) SDL_DestroyTexture(t.tex);
    sheets_.clear();
    for (auto& [k, v] : texts_) SDL_DestroyTexture(v.tex);
    texts_.clear();
}

SDL_Texture* SdlRenderer::upload(const Picture& p) {
    if (p.empty()) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    if (!t) return nullptr;
    // The first refusal clears the flag for good, so later textures go straight to the conversion
    // below.
    if (premultipliedBlend_ && SDL_SetTextureBlendMode(t, premultiplied_) != 0) premultipliedBlend_ = false;
    if (premultipliedBlend_) {
        SDL_UpdateTexture(t, nullptr, p.argb.data(), p.width * 4);
        return t;
    }
    // The software renderer refuses custom blend modes: un-premultiply for its ordinary blending.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::vector<uint32_t> px(p.argb.size());
    for (size_t i = 0; i < px.size(); ++i) {
        uint32_t c = p.argb[i], a = c >> 24;
        // Alpha 0 would divide by zero, and at 255 both forms are the same.
        if (a == 0 || a == 255) {
            px[i] = c;
            continue;
        }
        // Rounded division: at alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128. The cap
        // keeps a channel larger than its alpha within one byte.
        auto un = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
        px[i] = (a << 24) | (un((c >> 16) & 255) << 16) | (un((c >> 8) & 255) << 8) | un(c & 255);
    }
    SDL_UpdateTexture(t, nullptr, px.data(), p.width * 4);
    return t;
}

const SdlRenderer::Texture* SdlRenderer::texture(const Sprite& s, float ppu) {
    if (s->fallback) return nullptr;
    // Scales 10.0 and 10.1 both give 40 and share one sheet, while 10.2 gives 41; the sheet is
    // drawn at the scale that asked first.
    int key = int(std::lround(ppu * 4));  // quarter-pixel steps are enough to stay crisp
    // pictures made from data (a score chart) are new paths as the data changes: keep the cache bounded
    if (sheets_.size() > 256 && !sheets_.count({s->path, key})) {
        // Asking for a 258th sheet empties the whole cache and ends the pointers handed out
        // before; draw() is done with one before it asks for the next.
        for (auto& [k, v] : sheets_)
            for (Texture& t : v)
                if (t.tex) SDL_DestroyTexture(t.tex);
        sheets_.clear();
    }
    auto& sheet = sheets_[{s->path, key}];
    if (sheet.empty()) {
        for (const Picture& p : assets_.render(s->path, ppu)) sheet.push_back({upload(p), p.worldWidth(), p.worldHeight()});
        // A blank entry marks the sheet as tried, so a picture that renders to nothing is not
        // rendered again each frame.
        if (sheet.empty()) sheet.push_back({});
    }
    if (s->index < 0 || s->index >= int(sheet.size()) || !sheet[s->index].tex) return nullptr;
    return &sheet[s->index];
}

SDL_Texture* SdlRenderer::textTexture(const DrawItem& d, int& w, int& h) {
    int px = std::max(1, int(std::lround(d.fontPixels)));
    char colour[64];
    std::snprintf(colour, sizeof colour, "|%d|%.3f,%.3f,%.3f,%.3f|%d", px, d.textColor.r, d.textColor.g, d.textColor.b,
                  d.textColor.a, d.bold ? 1 : 0);
    // Whatever changes the pixels must be in the key: "Hi" at 18 pixels in opaque white, not bold,
    // is Hi|18|1.000,1.000,1.000,1.000|0.
    std::string key = d.text + colour;
    if (auto it = texts_.find(key); it != texts_.end()) {
        w = it->second.w;
        h = it->second.h;
        return it->second.tex;
    }
    if (texts_.size() > 512) {
        for (auto& [k, v] : texts_) SDL_DestroyTexture(v.tex);
        texts_.clear();
    }
    // Measure, then draw: pango finds a font through fontconfig, so a missing face falls back cleanly.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* pcr = cairo_create(probe);
    PangoLayout* layout = pango_cairo_create_layout(pcr);
    PangoFontDescription* font = pango_font_description_from_string(d.bold ? art::kUiFontBold : art::kUiFont);
    pango_font_description_set_absolute_size(font, px * PANGO_SCALE * art::kUiFontScale);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, d.text.c_str(), -1);
    int lw = 0, lh = 0;
    pango_layout_get_pixel_size(layout, &lw, &lh);
    // Room for the offsets below: a layout 50 wide gets 54 pixels, the text covering 2 to 52 and
    // its shadow 3 to 53.
    lw += 4;
    lh += 4;
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, lw, lh);
    cairo_t* cr = cairo_create(surf);
    // a soft shadow keeps light text legible on any table colour
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45 * d.textColor.a);
    cairo_move_to(cr, 3, 3);
    pango_cairo_update_layout(cr, layout);
    pango_cairo_show_layout(cr, layout);
    cairo_set_source_rgba(cr, d.textColor.r, d.textColor.g, d.textColor.b, d.textColor.a);
    cairo_move_to(cr, 2, 2);
    pango_cairo_show_layout(cr, layout);
    cairo_surface_flush(surf);
    Picture pic;
    pic.width = lw;
    pic.height = lh;
    pic.argb.resize(size_t(lw) * lh);
    const unsigned char* data = cairo_image_surface_get_data(surf);
    int stride = cairo_image_surface_get_stride(surf);
    // Cairo may pad its rows while upload() expects them packed, so they are copied one by one,
    // before the surface that owns the data is destroyed.
    for (int y = 0; y < lh; ++y) std::memcpy(&pic.argb[size_t(y) * lw], data + y * stride, size_t(lw) * 4);
    cairo_destroy(cr);
    cairo_surface_destroy(surf);
    g_object_unref(layout);
    pango_font_description_free(font);
    cairo_destroy(pcr);
    cairo_surface_destroy(probe);
    SDL_Texture* t = upload(pic);
    if (!t) return nullptr;
    texts_[key] = {t, lw, lh};
    w = lw;
    h = lh;
    return t;
}

void SdlRenderer::draw(const std::vector<DrawItem>& items, int pixelWidth, int pixelHeight, float worldPpu,
                       float canvasScale) {
    for (const DrawItem& d : items) {
        // screen y grows upward in the scene, downward in SDL
        float cx = d.center.x, cy = float(pixelHeight) - d.center.y;
        // The longer side covers any rotation, as half the diagonal is at most about 0.71 of it.
        float reach = std::max(d.width, d.height);
        if (cx + reach < 0 || cx - reach > pixelWidth || cy + reach < 0 || cy - reach > pixelHeight) continue;
        if (d.sprite) {
            const Texture* tx = texture(d.sprite, d.ui ? canvasScale : worldPpu);
            SDL_FRect dst{cx - d.width / 2, cy - d.height / 2, d.width, d.height};
            // With d.width 100, a sprite 2.0 wide and a picture 2.1 wide, w becomes 105. Interface
            // items skip this and fill their box.
            if (tx && !d.ui && d.sprite->worldWidth > 0 && d.sprite->worldHeight > 0) {
                // The transparent margin of a picture is a fixed number of pixels, so its size in the
                // world differs a little from scale to scale: draw the picture at its own size.
                float w = d.width * tx->worldWidth / d.sprite->worldWidth;
                float h = d.height * tx->worldHeight / d.sprite->worldHeight;
                dst = {cx - w / 2, cy - h / 2, w, h};
            }
            if (tx) {
                SDL_Texture* t = tx->tex;
                float a = std::clamp(d.color.a, 0.0f, 1.0f);
                // The premultiplied mode adds the source colour unscaled, so fading must dim the
                // colour too: at alpha 0.5 white is modulated by 127, not 255. Cached textures are
                // shared between items, so both modulations are set before each copy.
                float m = premultipliedBlend_ ? a : 1.0f;
                SDL_SetTextureColorMod(t, Uint8(255 * d.color.r * m), Uint8(255 * d.color.g * m), Uint8(255 * d.color.b * m));
                SDL_SetTextureAlphaMod(t, Uint8(255 * a));
                // SDL turns clockwise for positive angles, hence the minus sign in a scene whose y
                // axis points up.
                SDL_RenderCopyExF(renderer_, t, nullptr, &dst, -d.rotation, nullptr, SDL_FLIP_NONE);
            } else {
                // a missing picture shows as a clear magenta box rather than nothing
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, 255, 0, 255, 200);
                SDL_RenderFillRectF(renderer_, &dst);
            }
        }
        if (!d.text.empty()) {
            int w = 0, h = 0;
            SDL_Texture* t = textTexture(d, w, h);
            if (!t) continue;
            // For a box 100 wide centred at 200 and text 40 wide, x is 150 at the left, 210 at the
            // right and 180 in the middle.
            float x = d.align < 0 ? cx - d.width / 2 : d.align > 0 ? cx + d.width / 2 - w : cx - w / 2.0f;
            SDL_FRect dst{x, cy - h / 2.0f, float(w), float(h)};
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            SDL_RenderCopyF(renderer_, t, nullptr, &dst);
        }
    }
}
