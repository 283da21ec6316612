/*
 * Maps a sheet's path to the code that draws its pictures and the code that computes their sizes.
 * A table built on first use pairs the two for each fixed path, while paths starting with the
 * chart prefix bypass it and go straight to the chart functions. Both routes check and cap the
 * scale before a maker or sizer runs. A refused scale or an unlisted path gives an empty vector,
 * not an error.
 */
#include "art/Sheets.hpp"

#include "art/Chart.hpp"
#include "art/Interface.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using Maker = std::function<std::vector<Picture>(float)>;
using Sizer = std::function<std::vector<PictureSize>(float)>;

// One sheet: make and sizes receive the same scale and should agree on the number and order of
// pictures, so change them together.
struct Entry {
    const char* path;
    Maker make;
    Sizer sizes;
};

// Sizer for sheets whose pictures all have the card's size: cards(52) yields 52 equal entries.
Sizer cards(size_t count) {
    return [count](float p) { return std::vector(count, art::cardSize(p)); };
}

Entry marker(const char* path, int suit) {
    return {path, [suit](float p) { return art::suitMarker(p, suit); },
            [](float p) { return std::vector{art::markerSize(p)}; }};
}

Entry indicator(const char* path, int seat) {
    return {path, [seat](float p) { return art::turnIndicator(p, seat); },
            [seat](float p) { return std::vector{art::turnIndicatorSize(p, seat)}; }};
}

// "Png/ui/<sheet>": the world sheet made for the interface
Entry variant(const char* path) {
    // The view points into path's own characters and the lambdas below keep it, so path must
    // outlive the registry, as a string literal does. "Png/ui/retro_0" gives "retro_0"; a path
    // shorter than the prefix would make substr throw.
    const std::string_view sheet = std::string_view(path).substr(std::string_view("Png/ui/").size());
    return {path, [sheet](float s) { return art::interfaceVariant(sheet, s); },
            [sheet](float s) { return art::interfaceVariantSizes(sheet, s); }};
}

const std::vector<Entry>& registry() {
    using namespace art;
    // Built once, on the first call, and never changed afterwards, so the pointers that find
    // returns stay valid.
    static const std::vector<Entry> entries = {
        {"Png/cards", [](float p) { return cardFaces(p, false); }, cards(52)},
        {"Png/cards_big", [](float p) { return cardFaces(p, true); }, cards(52)},
        {"Png/jolly_0", [](float p) { return jokers(p, 0); }, cards(2)},
        {"Png/jolly_1", [](float p) { return jokers(p, 1); }, cards(2)},
        {"Png/retro_0", [](float p) { return backs(p, 0); }, cards(2)},
        {"Png/retro_1", [](float p) { return backs(p, 1); }, cards(2)},
        marker("Png/fiori", 0),
        marker("Png/picche", 1),
        marker("Png/cuori", 2),
        marker("Png/quadri", 3),
        {"Png/evidenza", [](float p) { return highlight(p); }, cards(1)},
        indicator("Png/sudT", 0),
        indicator("Png/ovestT", 1),
        indicator("Png/nordT", 2),
        indicator("Png/eastT", 3),
        {"Png/suono", [](float s) { return soundToggle(s); }, toggleSizes},
        {"Png/vibrazione", [](float s) { return vibrationToggle(s); }, toggleSizes},
        {"Png/ordinamento", [](float s) { return orderToggle(s); }, toggleSizes},
        {"Png/dimensione", [](float s) { return cardSizeToggle(s); }, toggleSizes},
        {"Png/bottoni", [](float s) { return panelButtons(s); }, panelButtonSizes},
        {"Png/tavolo", [](float p) { return tableSurfaces(p); },
         [](float p) { return std::vector(TABLE_COLOURS, tableSurfaceSize(p)); }},
        {"Png/logo_mini_spritesheet", [](float p) { return logos(p); },
         [](float p) { return std::vector(TABLE_COLOURS, logoSize(p)); }},
        {"Png/icone", [](float s) { return menuIcons(s); }, menuIconSizes},
        {"Png/pannelli", [](float s) { return menuPieces(s); }, menuPieceSizes},
        {"Png/ritratti", [](float s) { return portraits(s); }, portraitSizes},
        variant("Png/ui/tavolo"),
        variant("Png/ui/logo_mini_spritesheet"),
        variant("Png/ui/retro_0"),
        variant("Png/ui/retro_1"),
        variant("Png/ui/jolly_0"),
        variant("Png/ui/jolly_1"),
        variant("Png/ui/cards_big"),
    };
    return entries;
}

// A scale of zero, below or not a number would make empty or huge canvases.
bool saneScale(float& pixelsPerUnit) {
    // Written as a negated comparison because NaN fails every comparison and so is refused here
    // too; infinity passes it and needs the second test.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) return false;
    // The cap is written back through the reference: a caller passing 1000 goes on with 400.
    pixelsPerUnit = std::min(pixelsPerUnit, 400.0f);
    return true;
}

// Besides looking up the exact path, this caps the caller's scale, so call it before handing the
// scale to an entry.
const Entry* find(std::string_view path, float& pixelsPerUnit) {
    if (!saneScale(pixelsPerUnit)) return nullptr;
    for (const Entry& e : registry())
        if (path == e.path) return &e;
    return nullptr;
}

}  // namespace

std::vector<Picture> makeSheet(std::string_view path, float pixelsPerUnit) {
    if (path.starts_with(art::kChartPrefix))
        return saneScale(pixelsPerUnit) ? art::scoreChart(path, pixelsPerUnit) : std::vector<Picture>{};
    const Entry* e = find(path, pixelsPerUnit);
    return e ? e->make(pixelsPerUnit) : std::vector<Picture>{};
}

// Takes the same branches and the same cap as makeSheet, so sizes are computed for the scale the
// pictures are drawn at.
std::vector<PictureSize> sheetSizes(std::string_view path, float pixelsPerUnit) {
    if (path.starts_with(art::kChartPrefix))
        return saneScale(pixelsPerUnit) ? art::scoreChartSizes(path, pixelsPerUnit) : std::vector<PictureSize>{};
    const Entry* e = find(path, pixelsPerUnit);
    return e ? e->sizes(pixelsPerUnit) : std::vector<PictureSize>{};
}

bool sheetUsesCanvasUnits(std::string_view path) {
    // Repeats paths from the registry: a new sheet measured in canvas units must be added here
    // too, unless a prefix below covers it.
    for (const char* p : {"Png/suono", "Png/vibrazione", "Png/ordinamento", "Png/dimensione", "Png/bottoni",
                          "Png/icone", "Png/pannelli", "Png/ritratti"})
        if (path == p) return true;
    // Only the prefix counts here, so a path under it answers true even if no such sheet exists.
    return path.starts_with("Png/ui/") || path.starts_with(art::kChartPrefix);
}

// Paths come in registry order; chart paths are not among them, as they have no entry.
std::vector<std::string> sheetPaths() {
    std::vector<std::string> paths;
    for (const Entry& e : registry()) paths.emplace_back(e.path);
    return paths;
}
