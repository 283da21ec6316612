#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Task.hpp"

class Engine;

// One scene: the tree of objects, their components in the order they were attached, and the timed
// tasks. Destroying the scene ends every task before any object goes.
class Scene {
public:
    using Template = std::function<GameObject*(Scene&, GameObject* parent)>;

    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    // objects
    GameObject* create(std::string objectName, GameObject* parent = nullptr);
    GameObject* find(std::string_view objectName) const;  // first live object of that name
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    void forEachLive(const std::function<void(GameObject&)>& fn) const;

    // templates: named factories that build an object under a parent
    void registerTemplate(std::string templateName, Template make);
    GameObject* instantiate(std::string_view templateName, GameObject* parent = nullptr);

    // timed tasks
    void startTask(GameObject* owner, Task task) { tasks_.start(owner, std::move(task)); }
    TaskScheduler& tasks() { return tasks_; }

    // frame phases, called by the engine
    void updateComponents(float deltaTime, float timeSinceStart);
    void collectDestroyed();

private:
    friend class GameObject;
    void registerComponent(Component* c) { components_.push_back(c); }
    void objectDestroyed(GameObject& o);
    static void eraseDestroyed(std::vector<std::unique_ptr<GameObject>>& list);
    uint64_t nextSerial() { return nextSerial_++; }
    std::vector<std::unique_ptr<GameObject>>& siblingsOf(GameObject* parent);

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;
    std::map<std::string, Template, std::less<>> templates_;
    TaskScheduler tasks_;
    uint64_t nextSerial_ = 1;
    bool anyDestroyed_ = false;
    bool tearingDown_ = false;
};
