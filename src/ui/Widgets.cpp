/*
 * Builds interface elements in a scene and gives the controls their behaviour. The builders all go
 * through element, which sets the rect and sorting order, and the two button builders add a
 * UiButton holding the action. A press changes the object's look and lowers it, and the release
 * undoes that, with pushed_ keeping the two in pairs. WorldAnchor works out an element's anchor
 * from the camera, and ControlPositions logs where the pressable controls stand.
 */
#include "ui/Widgets.hpp"

#include <cmath>

#include "art/Interface.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"

namespace ui {

namespace {
constexpr float kPushDepth = 2;  // canvas units a pushed control sinks
}

void UiButton::onPress() {
    // A second press without a release would save the pressed picture as the normal one and sink
    // the control twice.
    if (pushed_) return;
    pushed_ = true;
    GameObject* o = gameObject();
    // Saved at each press, since the action may have changed the picture since the last one.
    normal_ = o->sprite;
    if (pressedSprite) o->sprite = pressedSprite;
    else o->color = kPressedTint;
    // Canvas y grows upwards, so an offset of 10 goes down to 8 here and back to 10 on release.
    if (o->ui) o->ui->offset.y -= kPushDepth;
}

void UiButton::onRelease() {
    if (!pushed_) return;
    pushed_ = false;
    GameObject* o = gameObject();
    // the action may have changed the picture (a toggle): only undo what the press did
    if (pressedSprite && o->sprite == pressedSprite) o->sprite = normal_;
    o->color = {1, 1, 1, 1};
    if (o->ui) o->ui->offset.y += kPushDepth;
}

void UiButton::onClick() {
    if (action) action();
}

GameObject* element(Scene& scene, const std::string& name, GameObject* parent, UiRect rect, int order) {
    GameObject* o = scene.create(name, parent);
    o->ui = rect;
    o->sortingOrder = order;
    return o;
}

GameObject* label(Scene& scene, const std::string& name, GameObject* parent, UiRect rect, const std::string& text,
                  float font, Color color, bool bold, int order, int align) {
    GameObject* o = element(scene, name, parent, rect, order);
    o->text = UiText{text, font, color, align, bold};
    return o;
}

GameObject* textButton(Scene& scene, const std::string& name, GameObject* parent, UiRect rect,
                       const std::string& caption, float font, int order, std::function<void()> action) {
    Assets& assets = scene.engine().assets();
    GameObject* b = element(scene, name, parent, rect, order);
    b->sprite = assets.load("Png/bottoni", 0);
    b->text = UiText{caption, font, kCream, 0, true};
    b->pressable = true;
    b->addComponent<UiButton>(std::move(action), assets.load("Png/pannelli", art::PIECE_PRESSED));
    return b;
}

GameObject* roundButton(Scene& scene, const std::string& name, GameObject* parent, UiRect rect, Sprite picture,
                        int order, std::function<void()> action) {
    GameObject* b = element(scene, name, parent, rect, order);
    b->sprite = std::move(picture);
    b->pressable = true;
    // With no pressed picture given, a press darkens the control with kPressedTint instead of
    // swapping its sprite.
    b->addComponent<UiButton>(std::move(action));
    return b;
}

GameObject* veil(Scene& scene, const std::string& name, GameObject* parent, int order, float alpha) {
    // Far larger than the 1280 x 720 reference and centred, so it reaches past the edges of wide
    // and tall windows alike.
    GameObject* v = element(scene, name, parent, centred({0, 0}, {8000, 8000}), order);
    v->sprite = scene.engine().assets().load("Png/bottoni", 1);
    v->color = {0, 0, 0, alpha};
    v->pressable = true;
    return v;
}

void WorldAnchor::place() {
    GameObject* o = gameObject();
    if (!o->ui) return;
    const Camera& cam = engine().camera();
    const Vec2 s = cam.worldToScreen(world);
    // The anchor is a fraction of the window: x 480 in a window 1920 pixels wide gives 0.25.
    o->ui->anchor = {s.x / float(cam.pixelWidth), s.y / float(cam.pixelHeight)};
    o->ui->pivot = {0.5f, 0.5f};
}

}  // namespace ui

namespace ui {

void ControlPositions::update(float, float) {
    Engine& e = engine();
    if (!e.log().toStderr()) return;
    std::vector<std::pair<std::string, Vec2>> now;
    gameObject()->scene().forEachLive([&](GameObject& o) {
        if (!o.pressable || !o.ui || !o.activeInHierarchy()) return;
        const Canvas::Rect r = e.canvas().place(*o.ui);
        // The canvas counts y from the bottom and the log from the top: in a window 1080 pixels
        // high, a centre at 1000 is written as 80. Rounding to whole pixels also lets the
        // positions be compared with ==.
        now.push_back({o.name, {std::round(r.x + r.w / 2), std::round(float(e.canvas().pixelHeight) - (r.y + r.h / 2))}});
    });
    for (const auto& [name, at] : now) {
        bool same = false;
        for (const auto& [n, p] : last_) same = same || (n == name && p.x == at.x && p.y == at.y);
        if (!same) e.log().write("ui " + name + " " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)));
    }
    // Replaced whole, so a control that was hidden is missing from the list and is written again
    // when it comes back.
    last_ = std::move(now);
}

}  // namespace ui
