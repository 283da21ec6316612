#pragma once

#include <string>
#include <vector>

#include "platform/Canvas.hpp"
#include "platform/Math.hpp"
#include "platform/Sprite.hpp"

class Scene;
class Camera;

// What one frame draws, in order, in screen pixels (origin bottom-left): the world's sprites by
// sorting order (equal orders in creation order), then the interface above them.
struct DrawItem {
    Sprite sprite;            // may be null for a text-only interface element
    Vec2 center;              // screen pixels
    float width = 0, height = 0;  // screen pixels, before rotation
    float rotation = 0;       // degrees, counter-clockwise on screen
    Color color;
    int sortingOrder = 0;
    bool ui = false;
    // interface text
    std::string text;
    float fontPixels = 0;
    Color textColor;
    int align = 0;
    bool bold = false;
};

std::vector<DrawItem> buildDrawList(const Scene& scene, const Camera& camera, const Canvas& canvas);
