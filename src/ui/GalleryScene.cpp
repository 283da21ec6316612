#include "ui/GalleryScene.hpp"

#include <algorithm>

#include "art/Picture.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"

namespace {

// Keeps the whole gallery in view whatever the window's shape.
class GalleryFit : public Component {
public:
    GalleryFit(float w, float h) : w_(w), h_(h) {}
    void update(float, float) override {
        Camera& c = engine().camera();
        c.orthographicSize = std::max(h_ / 2, w_ / 2 / c.aspect()) * 1.04f;
        c.position = {w_ / 2, -h_ / 2, -10};
    }

private:
    float w_, h_;
};

}  // namespace

void buildGalleryScene(Scene& scene) {
    Engine& e = scene.engine();
    Assets& a = e.assets();
    GameObject* root = scene.create("Galleria");
    // Sheets go in rows; each row starts with its name and wraps at a fixed width.
    const float maxWidth = 30.0f, gap = 0.12f;
    float y = 0, widest = 0;
    int order = 0;
    for (const std::string& path : sheetPaths()) {
        const auto& sheet = a.loadSheet(path);
        float rowH = 0;
        for (auto& s : sheet) rowH = std::max(rowH, s->worldHeight);
        // big pictures (table surfaces) are shown small
        float k = rowH > 3.0f ? 3.0f / rowH : 1.0f;
        float x = 0, lineH = rowH * k;
        GameObject* label = scene.create("Etichetta " + path, root);
        label->localPosition = {0, y - 0.25f, 0};
        label->ui = UiRect{};
        label->text = UiText{path, 14, {1, 1, 0.85f, 1}, -1, true};
        label->name = "label:" + path;
        y -= 0.5f;
        for (auto& s : sheet) {
            float w = s->worldWidth * k;
            if (x + w > maxWidth) {
                x = 0;
                y -= lineH + gap;
            }
            GameObject* o = scene.create(path + "#" + std::to_string(s->index), root);
            o->sprite = s;
            o->localScale = {k, k, 1};
            o->localPosition = {x + w / 2, y - lineH / 2, 0};
            o->sortingOrder = order++;
            x += w + gap;
            widest = std::max(widest, x);
        }
        y -= lineH + 0.35f;
    }
    root->addComponent<GalleryFit>(widest, -y);
    // labels follow their world place on screen
    class LabelPlacer : public Component {
    public:
        void update(float, float) override {
            Engine& en = engine();
            en.scene()->forEachLive([&](GameObject& o) {
                if (!o.text || o.name.rfind("label:", 0) != 0) return;
                Vec2 sp = en.camera().worldToScreen(o.worldPosition().xy());
                float s = en.canvas().scale();
                o.ui->anchor = {0, 0};
                o.ui->pivot = {0, 0.5f};
                o.ui->size = {600, 20};
                o.ui->offset = {sp.x / s, sp.y / s};
            });
        }
    };
    root->addComponent<LabelPlacer>();
}
