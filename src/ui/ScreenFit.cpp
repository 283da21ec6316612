#include "ui/ScreenFit.hpp"

#include <algorithm>

#include "platform/Engine.hpp"

void ScreenFit::fit() {
    Camera& c = engine().camera();
    c.orthographicSize = std::max(kMinHalfHeight, kMinHalfWidth / c.aspect());
    // a little above the table's centre: the north hand reaches higher than the south one
    c.position = {0, kCentreY, -10};
}
