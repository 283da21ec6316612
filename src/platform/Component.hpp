#pragma once

class GameObject;
class Engine;
struct KeyPress;

// Behaviour attached to a scene object. The engine calls start once before the first update,
// update every frame, and the pointer callbacks when the object's press area is pressed,
// released (the release of a press that began on it, wherever the pointer is), left by the
// pointer, or clicked (pressed and released over it).
class Component {
public:
    virtual ~Component() = default;

    virtual void start() {}
    virtual void update(float /*deltaTime*/, float /*timeSinceStart*/) {}
    virtual void onPress() {}
    virtual void onRelease() {}
    virtual void onLeave() {}
    virtual void onClick() {}
    // a key pressed: every active object of the scene hears it, at the start of the next frame
    virtual void onKey(const KeyPress& /*key*/) {}

    GameObject* gameObject() const { return object_; }
    Engine& engine() const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* object_ = nullptr;
    bool started_ = false;
    bool dead_ = false;
};
