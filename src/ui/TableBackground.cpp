/*
 * Puts the picture of the chosen colour on its object and stretches it over the view. start() sets
 * the picture first, as fit() measures it and does nothing without one.
 */
#include "ui/TableBackground.hpp"

#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "ui/Settings.hpp"

void TableBackground::start() {
    setColor();
    fit();
}

void TableBackground::setColor() {
    Assets& assets = engine().assets();
    const std::vector<Sprite>& logos = assets.loadSheet(logoSheet);
    // an index the pictures do not have shows the first colour rather than a missing picture
    int i = settings::tableColor(engine().prefs());
    // With 4 surfaces, index 6 becomes 0; with none, the next test skips the assignment.
    if (i >= int(tableColor.size())) i = 0;
    if (i < int(tableColor.size())) gameObject()->sprite = tableColor[size_t(i)];
    if (logo && i < int(logos.size())) logo->sprite = logos[size_t(i)];
    if (!inGame && tablePanel) tablePanel->sprite = assets.load(panelSheet, i);
}

void TableBackground::fit() {
    GameObject* o = gameObject();
    if (!o->sprite) return;
    Camera& cam = engine().camera();
    const float s = cam.orthographicSize;
    const float w = o->sprite->worldWidth, h = o->sprite->worldHeight;
    if (w <= 0 || h <= 0 || cam.pixelHeight <= 0) return;
    o->localScale = {1, 1, 1};
    // The view is 2 * s high: s = 5 at 1600x900 gives 10 by 17.78, so a sprite 8 wide is scaled by
    // 2.22.
    o->localScale.x = (2 * s / float(cam.pixelHeight) * float(cam.pixelWidth)) / w;
    o->localScale.y = 2 * s / h;
    o->localPosition = {cam.position.x, cam.position.y, 0};
}
