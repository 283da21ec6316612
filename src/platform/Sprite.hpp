#pragma once

#include <memory>
#include <string>

// One picture of a sheet, as the scene refers to it. The back end turns (path, index) into a texture
// drawn at the window's resolution; the scene only needs the picture's size.
struct SpriteData {
    std::string path;   // sheet path, e.g. "Png/cards"
    int index = 0;      // picture in the sheet
    float worldWidth = 1, worldHeight = 1;  // size in world (or canvas) units
    int pixelWidth = 100, pixelHeight = 100;  // size in the picture's own pixels at the reference scale
    bool fallback = false;  // shown because the sheet or the index was missing
};
using Sprite = std::shared_ptr<const SpriteData>;
