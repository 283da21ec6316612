/*
 * Fits the orthographic camera to the table on both axes. fit() recomputes size and spread from
 * the current aspect and layout.
 */
#include "ui/ScreenFit.hpp"

#include <algorithm>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"

ScreenFit::Fit ScreenFit::fitFor(float aspect, bool layout1280) {
    const float halfW = (layout1280 ? kHalfWidth1280 : kHalfWidth) + kSideMargin;
    const float halfH = std::max(kTop + kTopMargin - kCentreY, kCentreY - (kBottom - kBottomMargin));
    if (!(aspect > 0)) return {halfH, 0};
    // The larger need wins. halfH is 6.1 and halfW 11.0 on the wide layout, so at 4:3 size is 11.0
    // / 1.333 = 8.25 and spread 8.25 - 6.1 - 0.1 = 2.05.
    const float size = std::max(halfH, halfW / aspect);
    // a window narrower than the table: the spare height goes between the hands
    const float spread = std::clamp(size - halfH - kSpreadDeadZone, 0.0f, kMaxSpread);
    return {size, spread};
}

void ScreenFit::fit() {
    Engine& e = engine();
    Camera& c = e.camera();
    const Fit f = fitFor(c.aspect(), isLayout1280(e.screen().currentResolutionWidth));
    c.orthographicSize = f.orthographicSize;
    c.position = {0, kCentreY, -10};
    spread_ = f.spread;
}

const ScreenFit* ScreenFit::of(Scene& scene) {
    const ScreenFit* fit = nullptr;
    scene.forEachLive([&](GameObject& o) {
        if (!fit) fit = o.getComponent<ScreenFit>();
    });
    return fit;
}
