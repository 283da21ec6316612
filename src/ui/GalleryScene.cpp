/*
 * Lays the picture sheets out in two columns of titled sections and keeps the result in view.
 * buildGalleryScene lists the sections, and one Builder turns them into sprites and titles,
 * running downwards from y = 0. Each column call returns the width it used, which places the next
 * column, while the Builder remembers the lowest point reached. The two extents then go to a
 * component that refits the camera on every update, and the titles are placed again from that
 * camera.
 */
#include "ui/GalleryScene.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "ui/FillCamera.hpp"

namespace {

// Keeps the whole gallery in view whatever the window's shape.
class GalleryFit : public Component {
public:
    GalleryFit(float w, float h) : w_(w), h_(h) {}
    void update(float, float) override {
        Camera& c = engine().camera();
        // The orthographic size is half the visible height, so the width is halved and divided by
        // the aspect to compare with it. For 40 by 20 units at 16:9 that is max(10, 11.25), and
        // the 3% margin makes it about 11.59.
        c.orthographicSize = std::max(h_ / 2, w_ / 2 / c.aspect()) * 1.03f;
        // The content runs from x = 0 rightwards and from y = 0 downwards, hence the negative
        // middle.
        c.position = {w_ / 2, -h_ / 2, -10};
    }

private:
    float w_, h_;
};

// Section titles are interface text; they follow their place in the world every frame.
class LabelAt : public Component {
public:
    explicit LabelAt(Vec2 world) : world_(world) {}
    void update(float, float) override {
        Engine& e = engine();
        Vec2 sp = e.camera().worldToScreen(world_);
        float s = e.canvas().scale();
        GameObject* o = gameObject();
        o->ui->anchor = {0, 0};
        o->ui->pivot = {0, 0};
        // The camera answers in pixels and the offset is in canvas units, so the canvas scale is
        // divided out.
        o->ui->offset = {sp.x / s, sp.y / s};
    }

private:
    Vec2 world_;
};

struct Item {
    std::string path;
    int index;
};

struct Section {
    std::string title;
    std::vector<Item> items;
    float height;    // every picture of the section is shown this tall (world units)
    int perRow;      // pictures per row
    float maxWidth = 100;  // ...or this wide, if that is smaller
};

std::vector<Item> sheet(const std::string& path, int count) {
    std::vector<Item> v;
    for (int i = 0; i < count; ++i) v.push_back({path, i});
    return v;
}

std::vector<Item> join(std::initializer_list<std::vector<Item>> parts) {
    std::vector<Item> v;
    for (auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// One instance must lay all the columns, because the drawing order and the lowest point carry over
// from one call to the next.
class Builder {
public:
    Builder(Scene& s) : scene_(s), assets_(s.engine().assets()) {}

    // lays a column of sections from (x, 0) downwards; returns its width
    float column(float x, const std::vector<Section>& sections) {
        float y = 0, width = 0;
        for (const Section& sec : sections) {
            label(sec.title, {x, y - 0.55f});
            y -= 0.75f;
            float rowX = 0, rowH = sec.height;
            int inRow = 0;
            for (const Item& it : sec.items) {
                Sprite sp = assets_.load(it.path, it.index);
                // The smaller factor keeps the proportions within both limits: with height 1.8 and
                // maxWidth 4, a 6 by 2 picture gets min(0.9, 0.667) and is shown 4 by 1.33.
                float k = std::min(sec.height / sp->worldHeight, sec.maxWidth / sp->worldWidth);
                float w = sp->worldWidth * k;
                // Wrapping before a picture is placed, not after, keeps a full last row from
                // opening an empty one: 52 cards at 13 per row wrap three times.
                if (inRow == sec.perRow) {
                    rowX = 0;
                    inRow = 0;
                    y -= rowH + kGap;
                }
                GameObject* o = scene_.create(it.path + "#" + std::to_string(it.index));
                o->sprite = sp;
                o->localScale = {k, k, 1};
                // Rows keep the section's full height, so a picture reduced by maxWidth is centred
                // in its row.
                o->localPosition = {x + rowX + w / 2, y - rowH / 2, 0};
                o->sortingOrder = order_++;
                rowX += w + kGap;
                // rowX already includes the gap after the picture, so the returned width ends one
                // kGap past the widest row; titles don't count.
                width = std::max(width, rowX);
                ++inRow;
            }
            y -= rowH + 0.45f;
        }
        // y falls as sections are added, so the minimum is the bottom of the longest column.
        bottom_ = std::min(bottom_, y);
        return width;
    }
    float bottom() const { return bottom_; }

private:
    static constexpr float kGap = 0.12f;
    void label(const std::string& text, Vec2 at) {
        GameObject* l = scene_.create("Titolo " + text);
        l->ui = UiRect{{0, 0}, {0, 0}, {0, 0}, {700, 24}};
        l->text = UiText{text, 17, {1, 0.93f, 0.7f, 1}, -1, true};
        l->addComponent<LabelAt>(at);
    }
    Scene& scene_;
    Assets& assets_;
    int order_ = 0;
    float bottom_ = 0;
};

}  // namespace

void buildGalleryScene(Scene& scene) {
    GameObject* felt = scene.create("Sfondo");
    felt->sprite = scene.engine().assets().load("Png/tavolo", 0);
    felt->sortingOrder = -100;
    felt->color = {0.55f, 0.55f, 0.55f, 1};  // dimmed, so the pictures stand out
    felt->addComponent<FillCamera>();

    Builder b(scene);
    const float cardH = 1.84f;
    float left = b.column(0, {
        {"Carte — Png/cards (fiori, picche, cuori, quadri)", sheet("Png/cards", 52), cardH, 13},
        {"Carte grandi — Png/cards_big", sheet("Png/cards_big", 52), cardH, 13},
    });
    float right = b.column(left + 1.0f, {
        {"Jolly e dorsi — Png/jolly_0, jolly_1, retro_0, retro_1",
         join({sheet("Png/jolly_0", 2), sheet("Png/jolly_1", 2), sheet("Png/retro_0", 2), sheet("Png/retro_1", 2)}),
         cardH, 8},
        {"Semi del jolly ed evidenza — Png/fiori, picche, cuori, quadri, evidenza",
         join({sheet("Png/fiori", 1), sheet("Png/picche", 1), sheet("Png/cuori", 1), sheet("Png/quadri", 1),
               sheet("Png/evidenza", 1)}),
         1.3f, 5},
        {"Turno — Png/sudT, nordT, ovestT, eastT",
         join({sheet("Png/sudT", 1), sheet("Png/nordT", 1), sheet("Png/ovestT", 1), sheet("Png/eastT", 1)}), 1.8f, 4,
         4.0f},
        {"Comandi — Png/suono, vibrazione, ordinamento, dimensione, bottoni",
         join({sheet("Png/suono", 2), sheet("Png/vibrazione", 2), sheet("Png/ordinamento", 2),
               sheet("Png/dimensione", 2), sheet("Png/bottoni", 3)}),
         1.1f, 11},
        {"Tavoli — Png/tavolo", sheet("Png/tavolo", 4), 1.9f, 4},
        {"Logo — Png/logo_mini_spritesheet", sheet("Png/logo_mini_spritesheet", 4), 0.9f, 4},
    });
    // Made after both columns, since it needs their widths and the final bottom, negated into a
    // height.
    GameObject* fit = scene.create("Inquadratura");
    fit->addComponent<GalleryFit>(left + 1.0f + right, -b.bottom());
}
