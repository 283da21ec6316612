#pragma once

#include "platform/Math.hpp"

// The orthographic main camera. Screen coordinates are window pixels with the origin at the
// bottom-left corner and y up; viewport coordinates run from (0,0) bottom-left to (1,1) top-right.
class Camera {
public:
    float orthographicSize = 6.0f;  // half the height of the view, in world units
    Vec3 position{0, 0, -10};
    int pixelWidth = 1280;
    int pixelHeight = 720;

    float aspect() const { return pixelHeight > 0 ? float(pixelWidth) / float(pixelHeight) : 1.0f; }
    float pixelsPerUnit() const { return pixelHeight / (2.0f * orthographicSize); }
    float halfWidth() const { return orthographicSize * aspect(); }

    Vec3 viewportToWorld(Vec3 v) const {
        return {position.x + (v.x - 0.5f) * 2 * halfWidth(), position.y + (v.y - 0.5f) * 2 * orthographicSize,
                position.z + v.z};
    }
    Vec3 screenToWorld(Vec3 s) const {
        return viewportToWorld({s.x / float(pixelWidth), s.y / float(pixelHeight), s.z});
    }
    Vec2 worldToScreen(Vec2 w) const {
        float vx = (w.x - position.x) / (2 * halfWidth()) + 0.5f;
        float vy = (w.y - position.y) / (2 * orthographicSize) + 0.5f;
        return {vx * pixelWidth, vy * pixelHeight};
    }
};
