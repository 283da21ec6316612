#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Sprite.hpp"

class GameObject;
class MgrGame;
class TableBackground;

// The controls that change the person's settings. Each reads the store when its scene starts and
// writes it on every press; the toggles keep the state they show.
//
// A control that stands by the table (a ui::WorldAnchor on its object) moves to x 7.15 of the world,
// at the same height, on a screen whose current resolution is 1280 pixels wide, as the east hand
// moves closer there.
void moveForLayout1280(GameObject* control);

// One button of the settings panel: "audio", "vibration", "card_size", "assistant" or "speech" (any
// other type does nothing).
class BtnImpostazioni : public Component {
public:
    std::string buttonType = "null";
    GameObject* button = nullptr;  // the control whose picture shows the state
    std::array<Sprite, 2> arrTexture;  // 0 off / normal cards, 1 on / large cards
    std::array<std::string, 2> captions;  // a text toggle's words for off and on, if it has them

    void start() override;
    void ChangeState();
    static void ShowPanel(GameObject* thePanel);
    static void HidePanel(GameObject* thePanel);

private:
    void show(int image);
};

// The sound toggle: picture 0 off, 1 on.
class BtnSound : public Component {
public:
    GameObject* me = nullptr;
    bool isSound = true;
    std::string nomeTexture = "Png/suono";
    std::vector<Sprite> arrTexture;

    void start() override;
    void toggle();
};

// The vibration toggle; switching it on does not vibrate (the settings panel's button does).
class BtnVibration : public Component {
public:
    GameObject* me = nullptr;
    bool isVibrating = true;
    std::string nomeTexture = "Png/vibrazione";
    std::vector<Sprite> arrTexture;

    void start() override;
    void toggle();
};

// The order toggle of the game: by suit (picture 0) or by value (picture 1). Every game scene starts
// by suit; a drag within the hand orders by position without changing what the toggle holds.
class BtnOrdina : public Component {
public:
    GameObject* me = nullptr;
    MgrGame* mgrGame = nullptr;
    bool isSeme = true;
    std::string nomeTexture = "Png/ordinamento";
    std::vector<Sprite> arrTexture;

    void start() override;
    void OrdinaCarte();
};

class OptionsPersonalizeManager;

// One colour button of the personalisation panel: "table" or "cards", standing for colour id.
class BtnPersonalizza : public Component {
public:
    std::string buttonType = "null";
    int id = 0;
    GameObject* selectedText = nullptr;  // the mark on the chosen colour
    OptionsPersonalizeManager* manager = nullptr;

    void start() override;
    void selectColor();
    static void ShowPanel(GameObject* thePanel) { BtnImpostazioni::ShowPanel(thePanel); }
    static void HidePanel(GameObject* thePanel) { BtnImpostazioni::HidePanel(thePanel); }
};

// Keeps the marks of the colour buttons on the stored colours and recolours the table.
class OptionsPersonalizeManager : public Component {
public:
    std::vector<BtnPersonalizza*> tableColorButton;
    std::vector<BtnPersonalizza*> cardsColorButton;
    TableBackground* table = nullptr;
    // what else shows the card colour (the menu's cards and the panel's samples)
    std::function<void()> cardsColorChanged;

    void setSelected(const std::string& buttonType);
};

// The computer's level: one choice per level, the chosen one lit.
class BtnLivello : public Component {
public:
    std::vector<GameObject*> choices;  // one per level, in order
    Sprite off, on;

    void start() override;
    void select(int level);

private:
    void show();
};

// The game's speed: one choice per speed, the chosen one lit.
// The language ("Lingua"): Italiano or English, lit as chosen; a choice is written to the settings
// and the menu is built again in it, with this panel open.
class BtnLingua : public Component {
public:
    std::vector<GameObject*> choices;  // Italiano, English
    Sprite off, on;

    void start() override;
    void select(int choice);

private:
    void show();
};

class BtnVelocita : public Component {
public:
    std::vector<GameObject*> choices;  // one per speed, in order
    Sprite off, on;

    void start() override;
    void select(int speed);

private:
    void show();
};
