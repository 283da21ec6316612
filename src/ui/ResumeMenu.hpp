#pragma once

#include "platform/Component.hpp"

class GameObject;
class Scene;

// The menu's controls for a given game: "Riprendi la partita" with what the save holds, shown only
// when a sound save is there, and "Gioca la partita n." with a number field (digits typed and
// rubbed out, Enter to play them, or - and +).
class DealPicker : public Component {
public:
    GameObject* field = nullptr;
    int number = 1;
    void onKey(const KeyPress& key) override;
    void step(int by);
    void play();
    void show();

private:
    bool typing_ = false;  // digits typed since the number was last shown whole
    int typed_ = 0;        // what they make; 0 while the field is empty
};

void addResumeAndDealControls(Scene& scene);
