#pragma once

#include <deque>

#include "platform/Keys.hpp"
#include "platform/Math.hpp"

class GameObject;
class Scene;
class Camera;
struct Canvas;

// The pointer (mouse or touch). Events are queued as they come and handed out at the start of the
// next frame: a press goes to the topmost press area under the pointer (interface elements above the
// world, then the highest sorting order), its release to the same object wherever the pointer is.
class Input {
public:
    enum class Kind { Down, Up, Move };
    struct Event {
        Kind kind;
        Vec2 screen;
    };

    void pointerDown(Vec2 screen) { queue_.push_back({Kind::Down, screen}); }
    void pointerUp(Vec2 screen) { queue_.push_back({Kind::Up, screen}); }
    void pointerMove(Vec2 screen) { queue_.push_back({Kind::Move, screen}); }
    void keyDown(KeyPress k) { keys_.push_back(k); }
    // input waiting for the next frame
    bool pending() const { return !queue_.empty() || !keys_.empty(); }

    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return held_; }
    GameObject* pressedObject() const { return pressed_; }

    void dispatch(Scene& scene, const Camera& camera, const Canvas& canvas);
    // drops references to objects that are going away
    void forgetDestroyed();
    void clear();

    static GameObject* hitTest(Scene& scene, const Camera& camera, const Canvas& canvas, Vec2 screen);

private:
    std::deque<Event> queue_;
    std::deque<KeyPress> keys_;
    Vec2 pointer_;
    bool held_ = false;
    GameObject* pressed_ = nullptr;
    GameObject* hovered_ = nullptr;
};
