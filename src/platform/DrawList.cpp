/*
 * Flattens the live, active objects of a scene into one list of screen-pixel items. Interface
 * elements are placed through the canvas and world sprites through the camera, and each group is
 * gathered and sorted on its own. Joining them world first keeps the interface on top whatever the
 * sorting orders say.
 */
#include "platform/DrawList.hpp"

#include <algorithm>

#include "platform/Camera.hpp"
#include "platform/Scene.hpp"

std::vector<DrawItem> buildDrawList(const Scene& scene, const Camera& camera, const Canvas& canvas) {
    struct Keyed {
        DrawItem item;
        uint64_t serial;
    };
    std::vector<Keyed> world, ui;
    // With a 720-pixel height and an orthographicSize of 6 this is 60, so a sprite 2 units wide at
    // scale 1 comes out 120 pixels wide.
    const float ppu = camera.pixelsPerUnit();
    scene.forEachLive([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (o.ui) {
            if (!o.sprite && !o.text) return;
            Canvas::Rect r = canvas.place(*o.ui);
            DrawItem d;
            d.sprite = o.sprite;
            d.center = {r.x + r.w / 2, r.y + r.h / 2};
            d.width = r.w;
            d.height = r.h;
            d.color = o.color;
            d.sortingOrder = o.sortingOrder;
            d.ui = true;
            if (o.text) {
                d.text = o.text->text;
                // The text shrinks with the window only down to minPixels: size 20 at scale 0.5
                // would be 10, but a minimum of 12 keeps it at 12.
                d.fontPixels = std::max(o.text->fontSize * canvas.scale(), o.text->minPixels);
                d.textColor = o.text->color;
                d.align = o.text->align;
                d.bold = o.text->bold;
            }
            ui.push_back({std::move(d), o.serial()});
            return;
        }
        if (!o.sprite) return;
        Vec2 s = o.worldScale();
        DrawItem d;
        d.sprite = o.sprite;
        d.center = camera.worldToScreen(o.worldPosition().xy());
        d.width = o.sprite->worldWidth * s.x * ppu;
        d.height = o.sprite->worldHeight * s.y * ppu;
        d.rotation = o.worldRotation();
        d.color = o.color;
        d.sortingOrder = o.sortingOrder;
        world.push_back({std::move(d), o.serial()});
    });
    // std::sort may reorder equal elements, so the serial breaks ties; without it, overlapping
    // sprites of equal order could swap between frames.
    auto byOrder = [](const Keyed& a, const Keyed& b) {
        return a.item.sortingOrder != b.item.sortingOrder ? a.item.sortingOrder < b.item.sortingOrder
                                                          : a.serial < b.serial;
    };
    std::sort(world.begin(), world.end(), byOrder);
    std::sort(ui.begin(), ui.end(), byOrder);
    std::vector<DrawItem> out;
    out.reserve(world.size() + ui.size());
    for (auto& k : world) out.push_back(std::move(k.item));
    for (auto& k : ui) out.push_back(std::move(k.item));
    return out;
}
