#pragma once

#include "platform/GameObject.hpp"
#include "platform/Math.hpp"

// The interface is laid out on a reference canvas and scaled to the window, so that it keeps its
// proportions and stays legible at every size.
struct Canvas {
    float referenceWidth = 1280;
    float referenceHeight = 720;
    int pixelWidth = 1280;
    int pixelHeight = 720;

    float scale() const {
        float sx = pixelWidth / referenceWidth, sy = pixelHeight / referenceHeight;
        return sx < sy ? sx : sy;
    }
    // screen rectangle (origin bottom-left) of an element: x, y of the bottom-left corner, w, h
    struct Rect {
        float x, y, w, h;
        bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };
    Rect place(const UiRect& r) const {
        float s = scale();
        float w = r.size.x * s, h = r.size.y * s;
        float ax = r.anchor.x * pixelWidth + r.offset.x * s;
        float ay = r.anchor.y * pixelHeight + r.offset.y * s;
        return {ax - r.pivot.x * w, ay - r.pivot.y * h, w, h};
    }
};
