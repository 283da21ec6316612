// scala40-art-preview [--ppu N] OUTDIR
// Writes every picture sheet as a contact sheet PNG (on mid-grey and on table green), a 1:1 crop of
// each table surface, and a mock table laid out as in a game, for looking at the art without the game.

#include "art/Picture.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Lends a Picture's pixels to cairo without copying them, so the Picture must outlive its Surface.
// The stride of width * 4 holds because argb keeps one 32-bit value per pixel with no padding
// between rows. The const_cast is there only because cairo's call takes a writable pointer; here
// the surface serves solely as a source to paint from.
struct Surface {
    cairo_surface_t* s;
    explicit Surface(const Picture& p)
        : s(cairo_image_surface_create_for_data(
              reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(p.argb.data())), CAIRO_FORMAT_ARGB32,
              p.width, p.height, p.width * 4)) {}
    ~Surface() { cairo_surface_destroy(s); }
};

// Flattens a sheet path so that its PNG lands directly in OUTDIR with no subfolder to create:
// "Png/cards" becomes "Png_cards".
std::string fileName(const std::string& path) {
    std::string n = path;
    std::replace(n.begin(), n.end(), '/', '_');
    return n;
}

// y is the text's baseline, not its top. The colour is whatever source the context holds, so
// callers set it first.
void label(cairo_t* cr, double x, double y, const std::string& text, double size = 13) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Returns false for an empty sheet as well as for a PNG that can't be written; main counts both as
// failures.
bool contactSheet(const std::string& path, const std::vector<Picture>& sheet, const std::string& out) {
    if (sheet.empty()) return false;
    const int pad = 8;
    int maxW = 0, maxH = 0;
    // Every cell takes the largest width and height in the sheet, so pictures of unequal size
    // still line up in the grid.
    for (const Picture& p : sheet) {
        maxW = std::max(maxW, p.width);
        maxH = std::max(maxH, p.height);
    }
    // Table surfaces are larger than any screen: shown reduced here, 1:1 in the crops.
    double k = maxW > 720 ? 720.0 / maxW : 1.0;
    // Rounded up so that a reduced picture never overruns its cell. A sheet 1440 wide gives k =
    // 0.5 and cells 720 wide.
    int cw = int(std::ceil(maxW * k)), ch = int(std::ceil(maxH * k));
    // A full pack gets 13 columns, which puts one suit on each row. Rows round up: 10 small
    // pictures make 8 columns and (10 + 7) / 8 = 2 rows.
    int cols = sheet.size() == 52 ? 13 : std::min<int>(int(sheet.size()), k < 1 ? 2 : 8);
    int rows = (int(sheet.size()) + cols - 1) / cols;
    // The extra 14 pixels in each row hold the index number under the picture; the 28 in H hold
    // the heading.
    int panelW = cols * (cw + pad) + pad, panelH = rows * (ch + pad + 14) + pad;
    int W = panelW, H = 28 + 2 * panelH;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    char head[256];
    std::snprintf(head, sizeof head, "%s  x%zu  %dx%d px  %.1f px/unit", path.c_str(), sheet.size(),
                  sheet[0].width, sheet[0].height, sheet[0].pixelsPerUnit);
    label(cr, pad, 19, head);
    for (int bg = 0; bg < 2; ++bg) {
        double y0 = 28 + bg * panelH;
        cairo_rectangle(cr, 0, y0, W, panelH);
        if (bg == 0)
            cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        else
            cairo_set_source_rgb(cr, 0.118, 0.482, 0.271);
        cairo_fill(cr);
        for (size_t i = 0; i < sheet.size(); ++i) {
            double x = pad + (i % cols) * (cw + pad), y = y0 + pad + (i / cols) * (ch + pad + 14);
            Surface img(sheet[i]);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, img.s, 0, 0);
            // The filter belongs to the source pattern, so it has to be set after the source; a
            // new source starts with the default filter.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            // The restore above brought back the panel's background colour as source, in which the
            // number would not show.
            cairo_set_source_rgb(cr, 1, 1, 1);
            label(cr, x, y + ch + 11, std::to_string(i), 10);
        }
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(s, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// ---- a mock game table: world units, y up, origin at the centre, 12 units of height in view

struct Scene {
    cairo_t* cr;
    double ppu, W, H;
    // Centres the picture on (x, y). At 1280x720 ppu is 60, so (-6, -5) lands on pixel (640 - 360,
    // 360 + 300) = (280, 660).
    void put(const Picture& p, double x, double y, double angleDeg = 0, double sx = 1, double sy = 1,
             double alpha = 1) {
        Surface img(p);
        cairo_save(cr);
        cairo_translate(cr, W / 2 + x * ppu, H / 2 - y * ppu);
        // Cairo's y axis points down and its positive angles turn clockwise; the minus makes
        // angleDeg run counter-clockwise, as suits a y-up world.
        cairo_rotate(cr, -angleDeg * M_PI / 180);
        // Brings the picture to its world size whatever scale it was made at; one made at the
        // scene's own ppu gets k = 1.
        double k = ppu / p.pixelsPerUnit;
        cairo_scale(cr, sx * k, sy * k);
        // Half the size is taken off so that the rotation and scaling above work about the
        // picture's centre.
        cairo_set_source_surface(cr, img.s, -p.width / 2.0, -p.height / 2.0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }
};

bool mockTable(int width, int height, const std::string& out) {
    const double ppu = height / 12.0;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    Scene sc{cr, ppu, double(width), double(height)};
    const double halfW = width / ppu / 2;

    auto table = makeSheet("Png/tavolo", float(ppu));
    const Picture& t = table[0];
    // Stretched on each axis separately to fill the view exactly, whatever the window's
    // proportions.
    sc.put(t, 0, 0, 0, (2 * halfW) / t.worldWidth(), 12.0 / t.worldHeight());
    sc.put(makeSheet("Png/logo_mini_spritesheet", float(ppu))[0], 0, 0.3);
    // Centred on the bottom edge of the view, so only its upper half shows.
    sc.put(makeSheet("Png/sudT", float(ppu))[0], 0, -6, 0, 1, 1.4);

    auto faces = makeSheet("Png/cards", float(ppu));
    auto big = makeSheet("Png/cards_big", float(ppu));
    auto jolly = makeSheet("Png/jolly_0", float(ppu));
    auto backs = makeSheet("Png/retro_0", float(ppu));
    // v runs from 1 to 13 and suit from 0 to 3: face(12, 1) is index 12 + 13 - 1 = 24.
    auto face = [&](int v, int suit) -> const Picture& { return faces[v + 13 * suit - 1]; };

    // Table melds from the upper left: a run of 13 at the tightest step, a set with a joker, runs.
    const double x0 = -halfW + 2.9, y0 = 3.31;
    for (int i = 0; i < 13; ++i) sc.put(face(i + 1, 2), x0, y0 - 0.46 * i);
    // Suits of the three queens; -1 marks the joker's place.
    const int set[4] = {1, 3, 0, -1};
    for (int i = 0; i < 4; ++i) {
        double y = y0 - 0.83 * i;
        if (set[i] < 0) {
            sc.put(jolly[0], x0 + 1.6, y);
            sc.put(makeSheet("Png/fiori", float(ppu))[0], x0 + 1.6, y + 0.6, 0, 1.5, 1.5);
        } else {
            sc.put(face(12, set[i]), x0 + 1.6, y);
        }
    }
    for (int i = 0; i < 4; ++i) sc.put(face(7 + i, 1), x0 + 3.2, y0 - 0.83 * i);
    // The same index rule as face(), applied to the large faces: ranks 2 to 9 of suit 3, indices
    // 40 to 47.
    for (int i = 0; i < 8; ++i) sc.put(big[(2 + i) + 13 * 3 - 1], x0 + 4.8, y0 - 0.53 * i);
    for (int i = 0; i < 3; ++i) sc.put(face(11 + i, 0), x0 + 6.4, y0 - 0.83 * i);

    // Stock and discard pile at the right.
    sc.put(backs[0], halfW - 2.9, -2.1);
    sc.put(face(5, 3), halfW - 2.9, 0.2);

    // The person's hand at the south edge, one card raised and the last arrival highlighted.
    const int hand[13][2] = {{1, 0}, {4, 0}, {9, 0}, {2, 1}, {11, 1}, {13, 1}, {3, 2},
                             {7, 2}, {12, 2}, {1, 3}, {6, 3}, {10, 3}, {13, 3}};
    for (int i = 0; i < 13; ++i) {
        double x = -6.0 + i * 0.95, y = -5.0 + (i == 4 ? 0.5 : 0.0);
        sc.put(face(hand[i][0], hand[i][1]), x, y);
        if (i == 12) sc.put(makeSheet("Png/evidenza", float(ppu))[0], x, y, 0, 1, 1, 0.4);
    }
    // Opponents: backs, turned at the sides.
    for (int i = 0; i < 13; ++i) {
        sc.put(backs[i % 2], -halfW + 0.95, 3.6 - i * 0.5, 90);
        sc.put(backs[(i + 1) % 2], halfW - 0.95, 3.6 - i * 0.5, 90);
        sc.put(backs[0], -4.2 + i * 0.55, 5.1);
    }
    auto icons = makeSheet("Png/suono", float(ppu / 60.0));
    auto order2 = makeSheet("Png/ordinamento", float(ppu / 60.0));
    // Interface pictures are in canvas units: drawn pixel for pixel.
    const double one = icons[1].pixelsPerUnit / ppu;
    // put() scales by ppu / pixelsPerUnit and one is the inverse, so the two cancel. It is taken
    // from icons[1] and reused for order2, which relies on both sheets having the same
    // pixelsPerUnit.
    sc.put(icons[1], halfW - 0.8, -5.2, 0, one, one);
    sc.put(order2[0], halfW - 0.8, -4.0, 0, one, one);

    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(s, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// Gives each table surface a row of its own, with the centre crop on the left and the top-left
// corner on the right.
bool tableCrops(float ppu, const std::string& out) {
    auto tables = makeSheet("Png/tavolo", ppu);
    const int cw = 400, ch = 225;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * cw, 2 * ch * int(tables.size() + 1) / 2);
    cairo_t* cr = cairo_create(s);
    for (size_t i = 0; i < tables.size(); ++i) {
        Surface img(tables[i]);
        // A crop from the centre and one from the corner, to see the grain and the vignette.
        for (int part = 0; part < 2; ++part) {
            double sx = part ? 0 : tables[i].width / 2.0 - cw / 2.0, sy = part ? 0 : tables[i].height / 2.0 - ch / 2.0;
            double dx = part * cw, dy = i * ch;
            cairo_save(cr);
            // Without the clip the paint would cover the neighbouring crops too, since a surface
            // is far larger than its 400x225 cell.
            cairo_rectangle(cr, dx, dy, cw, ch);
            cairo_clip(cr);
            // Shifts the surface so that its pixel (sx, sy) falls on the cell's corner (dx, dy).
            cairo_set_source_surface(cr, img.s, dx - sx, dy - sy);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(s, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    float ppu = 60;
    std::string outDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--ppu" && i + 1 < argc)
            ppu = float(std::atof(argv[++i]));
        else
            outDir = a;
    }
    // Written as !(ppu > 0) so that NaN is refused as well; atof gives 0 for text that is no
    // number, which ends here too.
    if (outDir.empty() || !(ppu > 0)) {
        std::fprintf(stderr, "usage: scala40-art-preview [--ppu N] OUTDIR\n");
        return 2;
    }
    std::filesystem::create_directories(outDir);
    // A failed picture is counted and the run goes on, so one bad sheet doesn't cost the others.
    int failures = 0;
    for (const std::string& path : sheetPaths()) {
        // Interface sheets take pixels per canvas unit: one at 720 pixels of height, like ppu 60.
        float scale = sheetUsesCanvasUnits(path) ? ppu / 60.0f : ppu;
        std::string out = outDir + "/" + fileName(path) + ".png";
        if (!contactSheet(path, makeSheet(path, scale), out)) {
            std::fprintf(stderr, "could not write %s\n", out.c_str());
            ++failures;
        }
    }
    // Twelve units of height, so mockTable's height / 12 leads back to about the same ppu: 60
    // gives 720, and tables of 1280x720 and 960x720.
    int h = int(std::lround(ppu * 12));
    if (!mockTable(h * 16 / 9, h, outDir + "/table_16x9.png")) ++failures;
    if (!mockTable(h * 4 / 3, h, outDir + "/table_4x3.png")) ++failures;
    if (!tableCrops(ppu, outDir + "/tavolo_crops.png")) ++failures;
    std::printf("wrote %zu sheets at %.1f px/unit to %s\n", sheetPaths().size(), ppu, outDir.c_str());
    // Exit status: 0 when everything was written, 1 when at least one picture failed, 2 for bad
    // arguments.
    return failures ? 1 : 0;
}
