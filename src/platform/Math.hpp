/*
 * Small value types and the rotation helper used for 2D transforms. Vector equality is exact,
 * component by component, with no tolerance for rounding.
 */
#pragma once

#include <cmath>

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    bool operator==(const Vec3&) const = default;
    Vec2 xy() const { return {x, y}; }
};

struct Color {
    // Defaults to opaque white.
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

constexpr float kPi = 3.14159265358979323846f;
inline float degToRad(float d) { return d * kPi / 180.0f; }

// Rotation about the axis into the screen: positive angles turn counter-clockwise on screen.
inline Vec2 rotate(Vec2 v, float degrees) {
    // The standard functions take radians, hence the conversion. Turning (1, 0) by 90 degrees
    // gives (0, 1), up to rounding.
    float r = degToRad(degrees), c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
