#pragma once

#include <array>

#include "platform/Component.hpp"

class GameObject;
class Scene;

// The menu's choice of the kind of game: "Partita singola" or "Partita a punti" with its limit, and the
// house rules ("Regole", reached from the settings and from the rules page) of the kind chosen. Each writes the settings at once; a game reads them as it
// starts.
class SelectKind : public Component {
public:
    GameObject* markSingle = nullptr;  // the chosen look of each choice
    GameObject* markMatch = nullptr;
    GameObject* limit = nullptr;       // "101 punti" / "201 punti": pressable in a match only

    void start() override { show(); }
    void choose(bool match);
    void nextLimit();
    void show();
};

class RulesPanel : public Component {
public:
    static constexpr int kRules = 4;
    GameObject* panel = nullptr;
    GameObject* subtitle = nullptr;
    std::array<GameObject*, kRules> chips{};

    void open();
    void close();
    void toggle(int rule);
    void defaults();  // the kind's own rules back
    void show();
};

// Builds the row of the kind (with its limit) and the house rules' panel, hidden.
RulesPanel* buildMatchChoice(Scene& scene, float rowY);
