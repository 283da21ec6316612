#pragma once

#include "platform/Component.hpp"

// Frames the game table in any window from 4:3 to 21:9: the camera's size grows on narrow windows so
// that the west and east hands stay in view, and never drops below what shows the north hand whole.
class ScreenFit : public Component {
public:
    static constexpr float kMinHalfHeight = 6.4f;  // north hand's top edge, with a little air
    static constexpr float kMinHalfWidth = 10.8f;   // west and east hands, turned across
    static constexpr float kCentreY = 0.1f;

    void start() override { fit(); }
    void update(float, float) override { fit(); }
    void fit();
};
