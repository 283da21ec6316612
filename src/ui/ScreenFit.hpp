#pragma once

#include "platform/Component.hpp"

class Camera;
class Scene;

// Frames the game table in any window, fitted in both directions: the camera shows the four hands
// whole with a small margin at the tightest side. A window narrower than the table (4:3 and the
// like) would leave bands of empty felt above and below; there the south and north hands move out
// towards the edges by `spread`, so the room goes to the middle of the table instead.
class ScreenFit : public Component {
public:
    // The table's extent in world units: the west and east hands' outer edges (turned cards), the
    // north hand's top and the south hand's bottom edge.
    static constexpr float kHalfWidth = 10.6f;
    static constexpr float kHalfWidth1280 = 9.9f;  // the side hands stand closer on that layout
    static constexpr float kTop = 6.2f, kBottom = -5.2f;
    // Air between the table and the window's edges; the sides' and the top's hold the turn glow's
    // fringe around a hand. The view's centre stays at kCentreY, where the message box (placed on the
    // screen, below the centre) falls between the lowest melds and the person's row.
    static constexpr float kSideMargin = 0.4f, kTopMargin = 0.25f, kBottomMargin = 0.55f;
    static constexpr float kCentreY = 0.35f;
    // Spare height up to this (per side) stays a margin: hands do not move for a few pixels.
    static constexpr float kSpreadDeadZone = 0.1f;
    static constexpr float kMaxSpread = 2.5f;

    struct Fit {
        float orthographicSize;
        float spread;  // how far the south hand moves down and the north hand up
    };
    static Fit fitFor(float aspect, bool layout1280);

    void start() override { fit(); }
    void update(float, float) override { fit(); }
    void fit();
    float spread() const { return spread_; }

    // The scene's camera fit, or none.
    static const ScreenFit* of(Scene& scene);

private:
    float spread_ = 0;
};
