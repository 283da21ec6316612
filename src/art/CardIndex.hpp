#pragma once

namespace art {

// The normal faces' corner rank stands kIndexHeight card units tall. Under about 20 pixels on screen a
// "10" or a "K" is hard to tell at a glance across the table, so the large faces are drawn instead,
// whatever the card-size setting.
inline constexpr float kIndexHeight = 0.2f;
inline constexpr float kMinIndexPixels = 20;

inline bool indexTooSmall(float pixelsPerUnit, float cardScale = 1) {
    const float scale = cardScale > 0 ? cardScale : 1.0f;
    return kIndexHeight * scale * pixelsPerUnit < kMinIndexPixels;
}

}  // namespace art
