#pragma once

#include "platform/Component.hpp"

class GameObject;
class Scene;

// The menu's controls for a given game: "Riprendi la partita" with what the save holds, shown only
// when a sound save is there, and "Gioca la partita n." with a number field (digits typed, or - and +).
class DealPicker : public Component {
public:
    GameObject* field = nullptr;
    int number = 1;
    void onKey(const KeyPress& key) override;
    void step(int by);
    void play();
    void show();

private:
    bool typing_ = false;  // the next digit starts a new number
};

void addResumeAndDealControls(Scene& scene);
