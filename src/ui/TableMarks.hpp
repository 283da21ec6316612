#pragma once

#include <string>
#include <vector>

#include "platform/Component.hpp"

class GameObject;
class MgrGame;
class Scene;
struct CardRecord;

// Small marks over the table's melds: what each joker stands for ("8♥", or "8" in a set), and the
// columns' numbers while the keyboard's focus is on the table (the keys 1..9 and 0 and the arrows
// name them so).
namespace marks {

// the label of a joker as laid: the card it stands for, the value alone in a set; empty for any
// other card or a joker that stands for nothing yet
std::string jokerLabel(const CardRecord& c);

}  // namespace marks

class TableMarks : public Component {
public:
    MgrGame* mgr = nullptr;
    // the column the keyboard's focus is on (-1: none); the numbers show while it is on one
    int focusedColumn = -1;

    void update(float deltaTime, float timeSinceStart) override;

    // what is shown, for the dump and the tests
    std::vector<std::string> jokerTexts() const;
    bool numbersShown() const { return numbersShown_; }

private:
    GameObject* mark(std::vector<GameObject*>& pool, size_t i, const char* name, float width, int font);
    std::vector<GameObject*> jokers_;
    std::vector<GameObject*> numbers_;
    bool numbersShown_ = false;
};

TableMarks* buildTableMarks(Scene& scene, MgrGame* mgr);
