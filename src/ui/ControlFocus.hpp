#pragma once

#include <string>
#include <vector>

#include "platform/Component.hpp"

class GameObject;
class Scene;

// The keyboard's focus on the controls, for a player who does not use the mouse: Tab and Shift+Tab
// move it through the buttons of the topmost layer (an open panel's, else the scene's), top to bottom
// and left to right; Enter or Space presses the focused one as a click would; an arrow key or Escape
// gives the keys back. The focused control wears a gold frame and is read aloud when the reading is on.
class ControlFocus : public Component {
public:
    GameObject* frame = nullptr;

    void onKey(const KeyPress& key) override;
    void update(float deltaTime, float timeSinceStart) override;

    // the focused control, or none
    GameObject* focused() const;
    // what the reading says of a control
    static std::string spokenName(const GameObject& control);
    // a control of the scene holds the keyboard: Enter and Space are its, not the game's
    static bool holdsKeys(Scene* scene);

private:
    std::vector<GameObject*> controls() const;
    void focus(GameObject* control);

    std::string name_;  // the focused control, by name: panels come and go
};

ControlFocus* buildControlFocus(Scene& scene);
