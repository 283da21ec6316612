/*
 * Turns queued pointer and key input into component callbacks. Pointer events are drained first,
 * each with its own hit test because an earlier callback may have changed the scene, and then the
 * keys. The hovered and pressed objects are raw pointers kept between frames, so forgetDestroyed()
 * has to run before destroyed objects are freed.
 */
#include "platform/Input.hpp"

#include <vector>

#include "platform/Camera.hpp"
#include "platform/Canvas.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"

GameObject* Input::hitTest(Scene& scene, const Camera& camera, const Canvas& canvas, Vec2 screen) {
    GameObject* bestUi = nullptr;
    GameObject* bestWorld = nullptr;
    // Interface elements are tested against the screen point, all others against this world point.
    Vec3 w = camera.screenToWorld({screen.x, screen.y, 0});
    auto above = [](GameObject* a, GameObject& b) {
        // equal orders: the later object draws on top, so it wins
        return !a || b.sortingOrder > a->sortingOrder ||
               (b.sortingOrder == a->sortingOrder && b.serial() > a->serial());
    };
    scene.forEachLive([&](GameObject& o) {
        if (!o.pressable || !o.activeInHierarchy()) return;
        if (o.ui) {
            if (canvas.place(*o.ui).contains(screen) && above(bestUi, o)) bestUi = &o;
        } else if (o.containsWorldPoint({w.x, w.y}) && above(bestWorld, o)) {
            bestWorld = &o;
        }
    });
    // An interface hit wins whatever the sortingOrder of the world object.
    return bestUi ? bestUi : bestWorld;
}

template <class F>
static void tell(GameObject* o, F f) {
    // Destruction is checked here and after each callback, so a destroyed object's remaining
    // components hear nothing more.
    if (!o || o->isDestroyed()) return;
    // a callback may add components; walk by index
    for (size_t i = 0; i < o->components().size(); ++i) {
        f(*o->components()[i]);
        if (o->isDestroyed()) return;
    }
}

void Input::dispatch(Scene& scene, const Camera& camera, const Canvas& canvas) {
    while (!queue_.empty()) {
        Event e = queue_.front();
        // The event was copied, so it can be removed before callbacks run; pointer events they
        // queue are handled in this same loop.
        queue_.pop_front();
        pointer_ = e.screen;
        GameObject* hit = hitTest(scene, camera, canvas, e.screen);
        if (hit != hovered_) {
            GameObject* old = hovered_;
            // Updated before onLeave, so the state is already current when the callback runs.
            hovered_ = hit;
            tell(old, [](Component& c) { c.onLeave(); });
        }
        switch (e.kind) {
        case Kind::Down:
            held_ = true;
            pressed_ = hit;
            tell(hit, [](Component& c) { c.onPress(); });
            break;
        case Kind::Up: {
            held_ = false;
            GameObject* p = pressed_;
            // Cleared first, so pressedObject() is null during onRelease. A click then needs the
            // release to land on the pressed object, which must have survived onRelease.
            pressed_ = nullptr;
            tell(p, [](Component& c) { c.onRelease(); });
            if (p && p == hit && !p->isDestroyed()) tell(p, [](Component& c) { c.onClick(); });
            break;
        }
        case Kind::Move:
            break;
        }
    }
    while (!keys_.empty()) {
        const KeyPress k = keys_.front();
        keys_.pop_front();
        // the listeners first: a key's action may add or destroy objects (freed only at the frame's end)
        std::vector<GameObject*> listeners;
        scene.forEachLive([&](GameObject& o) {
            if (o.activeInHierarchy() && !o.components().empty()) listeners.push_back(&o);
        });
        // Checked again because an earlier listener may have deactivated or destroyed this object
        // or one of its parents.
        for (GameObject* o : listeners)
            if (o->activeInHierarchy()) tell(o, [&k](Component& c) { c.onKey(k); });
    }
}

void Input::forgetDestroyed() {
    if (pressed_ && pressed_->isDestroyed()) pressed_ = nullptr;
    if (hovered_ && hovered_->isDestroyed()) hovered_ = nullptr;
}

void Input::clear() {
    queue_.clear();
    keys_.clear();
    pressed_ = hovered_ = nullptr;
    held_ = false;
}
