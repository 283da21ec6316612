#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"

class Scene;

// The pieces every menu and panel is made of, so they look of one set with the end-of-game panel:
// gold-rimmed green buttons with a pressed twin, round enamel controls, cream and gold text.
namespace ui {

inline constexpr Color kCream{1.0f, 0.96f, 0.86f, 1};
inline constexpr Color kGold{0.98f, 0.84f, 0.45f, 1};
inline constexpr Color kDarkGreen{0.05f, 0.20f, 0.11f, 1};
inline constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};

// Sorting orders of the interface, above the stock's count and under the end-of-game panel (900).
inline constexpr int kOrderControls = 600;
inline constexpr int kOrderPanelVeil = 700;
inline constexpr int kOrderPanel = 702;
// adverts cover everything, the end-of-game panel included
inline constexpr int kOrderAdvert = 1000;

// The smallest text of the table in window pixels: a small window scales the interface down, and
// the deal number, the stock's count and the seats' plates must stay readable.
inline constexpr float kMinTextPixels = 12;

// A control: a press shows it pushed in (its pressed picture, or darker, and a little lower), a click
// runs its action. The action runs on the release over the control, as a mouse button does.
class UiButton : public Component {
public:
    explicit UiButton(std::function<void()> action = {}, Sprite pressedSprite = {})
        : action(std::move(action)), pressedSprite(std::move(pressedSprite)) {}
    std::function<void()> action;
    Sprite pressedSprite;

    void onPress() override;
    void onRelease() override;
    void onClick() override;
    bool pushed() const { return pushed_; }

private:
    bool pushed_ = false;
    Sprite normal_;
};

// An interface element: rect in canvas units (1280 x 720 reference) anchored to a point of the window.
GameObject* element(Scene& scene, const std::string& name, GameObject* parent, UiRect rect, int order);
GameObject* label(Scene& scene, const std::string& name, GameObject* parent, UiRect rect, const std::string& text,
                  float font, Color color, bool bold, int order, int align = 0);
// A gold-rimmed text button.
GameObject* textButton(Scene& scene, const std::string& name, GameObject* parent, UiRect rect,
                       const std::string& caption, float font, int order, std::function<void()> action);
// A round control of 64 x 64 canvas units with a picture of a two-picture or icon sheet.
GameObject* roundButton(Scene& scene, const std::string& name, GameObject* parent, UiRect rect, Sprite picture,
                        int order, std::function<void()> action);
// A black veil over the whole window under a panel: it dims what is behind and takes its presses.
GameObject* veil(Scene& scene, const std::string& name, GameObject* parent, int order, float alpha = 0.5f);

inline UiRect centred(Vec2 offset, Vec2 size) { return UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, offset, size}; }

// Keeps an interface element on a point of the world (the game's controls stand by the table's
// layout, which the camera frames anew on every window size).
class WorldAnchor : public Component {
public:
    explicit WorldAnchor(Vec2 world) : world(world) {}
    Vec2 world;
    void start() override { place(); }
    void update(float, float) override { place(); }
    void place();
};

// With the debug log on, writes "ui NAME X Y" for every control the pointer can press, X and Y its
// centre in window pixels from the top-left corner, whenever it appears or moves: tools and the window
// tests find the controls from these lines instead of guessing pixels.
class ControlPositions : public Component {
public:
    void update(float, float) override;

private:
    std::vector<std::pair<std::string, Vec2>> last_;
};

}  // namespace ui
