#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A picture made by the program: premultiplied ARGB32 pixels, row-major, exactly as cairo's
// CAIRO_FORMAT_ARGB32 stores them (native-endian uint32: a<<24 | r<<16 | g<<8 | b).
// pixelsPerUnit says how many pixels make one world unit (or one canvas unit for interface
// pictures), so that the size in the world stays the same at every resolution.
struct Picture {
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 100.0f;
    std::vector<uint32_t> argb;

    float worldWidth() const { return width / pixelsPerUnit; }
    float worldHeight() const { return height / pixelsPerUnit; }
    bool empty() const { return width <= 0 || height <= 0; }
};

// The size of a picture, without its pixels.
struct PictureSize {
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 100.0f;

    float worldWidth() const { return width / pixelsPerUnit; }
    float worldHeight() const { return height / pixelsPerUnit; }
    bool operator==(const PictureSize&) const = default;
};

// Every sheet the game asks for by path ("Png/cards", "Png/jolly_0", ...), in sheet order.
// pixelsPerUnit is the screen's pixels per world unit at the moment of drawing, so pictures are crisp
// at every window size. Unknown paths give an empty list (the engine then shows its fallback).
std::vector<Picture> makeSheet(std::string_view path, float pixelsPerUnit);
// The sizes makeSheet(path, pixelsPerUnit) gives, in sheet order, worked out without drawing: the
// layout needs every sheet's sizes before the first frame, and drawing them all took most of the start.
std::vector<PictureSize> sheetSizes(std::string_view path, float pixelsPerUnit);
// All paths makeSheet knows, for the gallery and the tests.
std::vector<std::string> sheetPaths();
// Interface sheets (the toggles "Png/suono", "Png/vibrazione", "Png/ordinamento", the card-size
// icons "Png/dimensione" and the panel pieces "Png/bottoni") are designed on a canvas: their
// pixelsPerUnit is pixels per canvas unit (1 at 720 pixels of window height, 1.5 at 1080), round
// buttons are 64 x 64 units. Every other sheet takes pixels per world unit.
bool sheetUsesCanvasUnits(std::string_view path);
