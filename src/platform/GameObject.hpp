#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Sprite.hpp"

class Scene;

// Interface element data: a rectangle in canvas units anchored to a point of the window.
struct UiRect {
    Vec2 anchor{0.5f, 0.5f};  // point of the window, (0,0) bottom-left, (1,1) top-right
    Vec2 pivot{0.5f, 0.5f};   // point of the rectangle placed at the anchor
    Vec2 offset;              // canvas units from the anchor
    Vec2 size{100, 30};       // canvas units
};

struct UiText {
    std::string text;
    float fontSize = 24;  // canvas units
    Color color{1, 1, 1, 1};
    int align = 0;  // -1 left, 0 centre, 1 right
    bool bold = false;
    // never drawn smaller than this many window pixels, however small the window (0: no floor)
    float minPixels = 0;
};

// A scene object: a node of the scene tree with a transform, an optional sprite, an optional press
// area, optional interface data and its components. Objects are owned by their parent (roots by the
// scene); destroy() takes effect at the end of the frame, as the rest of the frame may still see it.
class GameObject {
public:
    GameObject(Scene& scene, std::string name, GameObject* parent);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // identity and tree
    std::string name;
    Scene& scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    void setParent(GameObject* newParent, bool keepWorldPosition = true);
    GameObject* findChild(std::string_view childName) const;
    uint64_t serial() const { return serial_; }

    // visibility; an object is shown only when it and all its parents are active
    void setActive(bool on) { active_ = on; }
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void destroy();
    bool isDestroyed() const { return destroyed_; }

    // transform: position, rotation in degrees about the axis into the screen, scale
    Vec3 localPosition;
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    float worldRotation() const;
    Vec2 worldScale() const;
    Vec2 localToWorld(Vec2 p) const;
    Vec2 worldToLocal(Vec2 p) const;

    // sprite renderer
    Sprite sprite;
    int sortingOrder = 0;
    Color color{1, 1, 1, 1};

    // press area, centred on the object; the sprite's size unless set
    bool pressable = false;
    std::optional<Vec2> pressSize;
    bool containsWorldPoint(Vec2 p) const;

    // interface element (drawn in canvas space above the world)
    std::optional<UiRect> ui;
    std::optional<UiText> text;

    // sound player
    void playSound(const std::string& clip, float volume = 1.0f);

    // components
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> c);

    Scene& scene_;
    GameObject* parent_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t serial_;
    bool active_ = true;
    bool destroyed_ = false;
};
