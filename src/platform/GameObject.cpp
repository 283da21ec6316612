/*
 * Implements the scene tree's transforms and object lifetime. World position, rotation and scale
 * are recomputed up the parent chain on each call and not cached, so a change to a parent shows at
 * once in its descendants. Reparenting moves the owning pointer between sibling lists, and
 * destruction only sets flags and notifies the scene.
 */
#include "platform/GameObject.hpp"

#include <algorithm>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"

GameObject::GameObject(Scene& scene, std::string objectName, GameObject* parent)
    : name(std::move(objectName)), scene_(scene), parent_(parent), serial_(scene.nextSerial()) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_) return false;
    return true;
}

void GameObject::destroy() {
    // The flag is set before the scene is told, so a repeated or re-entrant call stops here.
    if (destroyed_) return;
    destroyed_ = true;
    scene_.objectDestroyed(*this);
    for (auto& c : children_) c->destroy();
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    // Taken while parent_ is still the old one; the search below also needs the old sibling list.
    Vec3 wp = worldPosition();
    float wr = worldRotation();
    auto& from = scene_.siblingsOf(parent_);
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    scene_.siblingsOf(newParent).push_back(std::move(self));
    if (keepWorldPosition) {
        // parent_ is already the new one, so both local values are computed against it: world
        // rotation 90 under a parent at 30 gives 60. localScale is not adjusted.
        setWorldPosition(wp);
        localRotation = wr - (parent_ ? parent_->worldRotation() : 0.0f);
    }
}

GameObject* GameObject::findChild(std::string_view childName) const {
    for (auto& c : children_)
        if (!c->destroyed_ && c->name == childName) return c.get();
    return nullptr;
}

Vec2 GameObject::localToWorld(Vec2 p) const {
    // p is in this object's own frame
    Vec2 s = worldScale();
    Vec2 scaled{p.x * s.x, p.y * s.y};
    Vec2 r = rotate(scaled, worldRotation());
    Vec3 w = worldPosition();
    return {w.x + r.x, w.y + r.y};
}

// Undoes localToWorld in reverse order: for an object at (10, 0), turned 90 degrees, scale 2,
// world (10, 2) becomes offset (0, 2), then (2, 0), then (1, 0). A zero scale yields 0 on its axis
// instead of a division by zero.
Vec2 GameObject::worldToLocal(Vec2 p) const {
    Vec3 w = worldPosition();
    Vec2 d = rotate(Vec2{p.x - w.x, p.y - w.y}, -worldRotation());
    Vec2 s = worldScale();
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
}

Vec3 GameObject::worldPosition() const {
    if (!parent_) return localPosition;
    Vec2 xy = parent_->localToWorld(localPosition.xy());
    return {xy.x, xy.y, parent_->worldPosition().z + localPosition.z};
}

void GameObject::setWorldPosition(Vec3 p) {
    if (!parent_) {
        localPosition = p;
        return;
    }
    Vec2 l = parent_->worldToLocal(p.xy());
    localPosition = {l.x, l.y, p.z - parent_->worldPosition().z};
}

float GameObject::worldRotation() const { return localRotation + (parent_ ? parent_->worldRotation() : 0.0f); }

Vec2 GameObject::worldScale() const {
    Vec2 s{localScale.x, localScale.y};
    if (parent_) {
        Vec2 p = parent_->worldScale();
        s = {s.x * p.x, s.y * p.y};
    }
    return s;
}

bool GameObject::containsWorldPoint(Vec2 p) const {
    Vec2 size = pressSize ? *pressSize : (sprite ? Vec2{sprite->worldWidth, sprite->worldHeight} : Vec2{0, 0});
    // The point goes to the local frame, so size stays unscaled and the area turns with the
    // object.
    Vec2 l = worldToLocal(p);
    return std::abs(l.x) <= size.x / 2 && std::abs(l.y) <= size.y / 2;
}

void GameObject::playSound(const std::string& clip, float volume) { scene_.engine().audio().play(clip, volume); }

void GameObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    scene_.registerComponent(c.get());
    components_.push_back(std::move(c));
}
