#pragma once

#include "platform/Component.hpp"

// Scales its object's sprite to cover exactly the camera's view, every frame, so the table surface
// fills any window.
class FillCamera : public Component {
public:
    void start() override { fit(); }
    void update(float, float) override { fit(); }
    void fit();
};
