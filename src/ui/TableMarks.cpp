#include "ui/TableMarks.hpp"

#include "card/Card.hpp"
#include "game/MgrGame.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "play/Story.hpp"
#include "table/MyTable.hpp"
#include "ui/Widgets.hpp"

namespace marks {

std::string jokerLabel(const CardRecord& c) { return play::jokerStandsFor(c); }

}  // namespace marks

namespace {

constexpr int kOrderMarks = ui::kOrderControls - 10;  // over the cards, under the controls and panels
// on a joker, in the strip of it that the next card of the column leaves in view, right of its index
constexpr float kJokerDx = 0.30f, kJokerDy = 0.62f;
// a column's number on the top edge of its first card
constexpr float kNumberDy = 0.86f;

}  // namespace

GameObject* TableMarks::mark(std::vector<GameObject*>& pool, size_t i, const char* name, float width, int font) {
    while (pool.size() <= i) {
        Scene& scene = gameObject()->scene();
        GameObject* m = ui::label(scene, std::string(name) + std::to_string(pool.size()), gameObject(),
                                  ui::centred({0, 0}, {width, 24}), "", float(font), ui::kGold, true, kOrderMarks);
        m->sprite = engine().assets().load("Png/bottoni", 1);
        m->color = {0, 0, 0, 0.72f};
        m->text->minPixels = ui::kMinTextPixels;
        m->addComponent<ui::WorldAnchor>(Vec2{0, 0});
        m->setActive(false);
        pool.push_back(m);
    }
    return pool[i];
}

std::vector<std::string> TableMarks::jokerTexts() const {
    std::vector<std::string> out;
    for (const GameObject* m : jokers_)
        if (m->activeInHierarchy()) out.push_back(m->text->text);
    return out;
}

void TableMarks::update(float, float) {
    if (!mgr || !mgr->myTable) return;
    size_t j = 0, n = 0;
    numbersShown_ = focusedColumn >= 0 && !mgr->myTable->colAppo.empty();
    for (const auto& [k, col] : mgr->myTable->colAppo) {
        if (col.empty()) continue;
        for (const Card* c : col) {
            // a card on its way keeps its mark for when it lands
            if (c->isMoving || c->isMoveOn()) continue;
            const std::string t = marks::jokerLabel(*c);
            if (t.empty()) continue;
            GameObject* m = mark(jokers_, j++, "markJolly", 44, 15);
            const Vec3 p = c->myObj->worldPosition();
            m->getComponent<ui::WorldAnchor>()->world = {p.x + kJokerDx, p.y + kJokerDy};
            m->text->text = t;
            m->setActive(true);
        }
        if (!numbersShown_) continue;
        GameObject* m = mark(numbers_, n++, "markColonna", 30, 15);
        const Vec3 p = col.front()->myObj->worldPosition();
        m->getComponent<ui::WorldAnchor>()->world = {p.x, p.y + kNumberDy};
        m->text->text = std::to_string(k + 1);
        // the focused column's number stands out
        m->text->color = k == focusedColumn ? ui::kCream : ui::kGold;
        m->color = k == focusedColumn ? Color{0.55f, 0.12f, 0.12f, 0.92f} : Color{0, 0, 0, 0.72f};
        m->setActive(true);
    }
    for (; j < jokers_.size(); ++j) jokers_[j]->setActive(false);
    for (; n < numbers_.size(); ++n) numbers_[n]->setActive(false);
}

TableMarks* buildTableMarks(Scene& scene, MgrGame* mgr) {
    TableMarks* t = scene.create("TableMarks")->addComponent<TableMarks>();
    t->mgr = mgr;
    return t;
}
