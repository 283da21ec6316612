/*
 * Keeps a tree of named game objects, owned through the root list and each object's child list,
 * beside a flat list of raw component pointers that drives the per-frame updates. Destruction has
 * two stages: objectDestroyed only marks components dead and cancels the object's tasks, while
 * collectDestroyed later frees the memory. Searches, walks and updates skip what is marked, so
 * pointers stay usable until that collection runs.
 */
#include "platform/Scene.hpp"

#include <algorithm>

#include "platform/Engine.hpp"

Engine& Component::engine() const { return object_->scene().engine(); }

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    tearingDown_ = true;
    tasks_.cancelAll();
    tasks_.collect();
    components_.clear();
    roots_.clear();
}

GameObject* Scene::create(std::string objectName, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(objectName), parent);
    GameObject* raw = obj.get();
    siblingsOf(parent).push_back(std::move(obj));
    return raw;
}

std::vector<std::unique_ptr<GameObject>>& Scene::siblingsOf(GameObject* parent) {
    return parent ? parent->children_ : roots_;
}

// Depth first: a match below an earlier sibling wins over a later sibling, and a destroyed object
// hides its whole subtree.
static GameObject* findIn(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
    for (auto& o : list) {
        if (o->isDestroyed()) continue;
        if (o->name == name) return o.get();
        if (auto* f = findIn(o->children(), name)) return f;
    }
    return nullptr;
}

GameObject* Scene::find(std::string_view objectName) const { return findIn(roots_, objectName); }

static void walk(const std::vector<std::unique_ptr<GameObject>>& list, const std::function<void(GameObject&)>& fn) {
    // By index with the size read anew, because fn may append siblings and reallocate the list;
    // those are then visited too.
    for (size_t i = 0; i < list.size(); ++i) {
        GameObject& o = *list[i];
        if (o.isDestroyed()) continue;
        fn(o);
        walk(o.children(), fn);
    }
}

void Scene::forEachLive(const std::function<void(GameObject&)>& fn) const { walk(roots_, fn); }

void Scene::registerTemplate(std::string templateName, Template make) {
    templates_[std::move(templateName)] = std::move(make);
}

GameObject* Scene::instantiate(std::string_view templateName, GameObject* parent) {
    auto it = templates_.find(templateName);
    return it == templates_.end() ? nullptr : it->second(*this, parent);
}

void Scene::updateComponents(float deltaTime, float timeSinceStart) {
    // Components added during this pass wait for the next frame.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->dead_ || !c->object_->activeInHierarchy()) continue;
        if (!c->started_) {
            c->started_ = true;
            c->start();
            // start() may have destroyed or deactivated its own object; started_ stays set, so
            // start() is not run again.
            if (c->dead_ || !c->object_->activeInHierarchy()) continue;
        }
        c->update(deltaTime, timeSinceStart);
    }
}

void Scene::objectDestroyed(GameObject& o) {
    tasks_.cancelOwnedBy(&o);
    for (auto& c : o.components_) c->dead_ = true;
    anyDestroyed_ = true;
}

void Scene::eraseDestroyed(std::vector<std::unique_ptr<GameObject>>& list) {
    std::erase_if(list, [](const std::unique_ptr<GameObject>& o) { return o->isDestroyed(); });
    for (auto& o : list) eraseDestroyed(o->children_);
}

void Scene::collectDestroyed() {
    tasks_.collect();
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    // Must come before eraseDestroyed: the test reads dead_ through raw pointers, which would
    // dangle once the objects are freed.
    std::erase_if(components_, [](Component* c) { return c->dead_; });
    eraseDestroyed(roots_);
}
