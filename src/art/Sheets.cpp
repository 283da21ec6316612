#include "art/Sheets.hpp"

#include "art/Interface.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using Maker = std::function<std::vector<Picture>(float)>;

struct Entry {
    const char* path;
    Maker make;
};

const std::vector<Entry>& registry() {
    using namespace art;
    static const std::vector<Entry> entries = {
        {"Png/cards", [](float p) { return cardFaces(p, false); }},
        {"Png/cards_big", [](float p) { return cardFaces(p, true); }},
        {"Png/jolly_0", [](float p) { return jokers(p, 0); }},
        {"Png/jolly_1", [](float p) { return jokers(p, 1); }},
        {"Png/retro_0", [](float p) { return backs(p, 0); }},
        {"Png/retro_1", [](float p) { return backs(p, 1); }},
        {"Png/fiori", [](float p) { return suitMarker(p, 0); }},
        {"Png/picche", [](float p) { return suitMarker(p, 1); }},
        {"Png/cuori", [](float p) { return suitMarker(p, 2); }},
        {"Png/quadri", [](float p) { return suitMarker(p, 3); }},
        {"Png/evidenza", [](float p) { return highlight(p); }},
        {"Png/sudT", [](float p) { return turnIndicator(p, 0); }},
        {"Png/ovestT", [](float p) { return turnIndicator(p, 1); }},
        {"Png/nordT", [](float p) { return turnIndicator(p, 2); }},
        {"Png/eastT", [](float p) { return turnIndicator(p, 3); }},
        {"Png/suono", [](float s) { return soundToggle(s); }},
        {"Png/vibrazione", [](float s) { return vibrationToggle(s); }},
        {"Png/ordinamento", [](float s) { return orderToggle(s); }},
        {"Png/dimensione", [](float s) { return cardSizeToggle(s); }},
        {"Png/bottoni", [](float s) { return panelButtons(s); }},
        {"Png/tavolo", [](float p) { return tableSurfaces(p); }},
        {"Png/logo_mini_spritesheet", [](float p) { return logos(p); }},
        {"Png/icone", [](float s) { return menuIcons(s); }},
        {"Png/pannelli", [](float s) { return menuPieces(s); }},
        {"Png/ui/tavolo", [](float s) { return interfaceVariant("tavolo", s); }},
        {"Png/ui/logo_mini_spritesheet", [](float s) { return interfaceVariant("logo_mini_spritesheet", s); }},
        {"Png/ui/retro_0", [](float s) { return interfaceVariant("retro_0", s); }},
        {"Png/ui/retro_1", [](float s) { return interfaceVariant("retro_1", s); }},
        {"Png/ui/jolly_0", [](float s) { return interfaceVariant("jolly_0", s); }},
        {"Png/ui/jolly_1", [](float s) { return interfaceVariant("jolly_1", s); }},
    };
    return entries;
}

}  // namespace

std::vector<Picture> makeSheet(std::string_view path, float pixelsPerUnit) {
    // A scale of zero, below or not a number would make empty or huge canvases.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) return {};
    pixelsPerUnit = std::min(pixelsPerUnit, 400.0f);
    for (const Entry& e : registry())
        if (path == e.path) return e.make(pixelsPerUnit);
    return {};
}

bool sheetUsesCanvasUnits(std::string_view path) {
    for (const char* p : {"Png/suono", "Png/vibrazione", "Png/ordinamento", "Png/dimensione", "Png/bottoni",
                          "Png/icone", "Png/pannelli"})
        if (path == p) return true;
    return path.starts_with("Png/ui/");
}

std::vector<std::string> sheetPaths() {
    std::vector<std::string> paths;
    for (const Entry& e : registry()) paths.emplace_back(e.path);
    return paths;
}
