#include "ui/ScreenFit.hpp"

#include <algorithm>

#include "platform/Engine.hpp"

void ScreenFit::fit() {
    Camera& c = engine().camera();
    c.orthographicSize = std::max(kMinHalfHeight, kMinHalfWidth / c.aspect());
    c.position = {0, 0, -10};
}
