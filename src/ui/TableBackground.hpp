#pragma once

#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Sprite.hpp"

class GameObject;

// The table surface of the menu and of the game: its own sprite always shows the table colour stored
// in selectedTableColor, scaled to cover exactly the camera's view; it also recolours the small logo
// (a sprite in the game, an interface image in the menu) and, in the menu, the sample of the
// personalisation panel.
class TableBackground : public Component {
public:
    std::vector<Sprite> tableColor;     // one surface per table colour
    GameObject* tablePanel = nullptr;   // menu: an interface image of the table colour
    GameObject* logo = nullptr;
    bool inGame = false;
    // The logos, one per table colour in the order of tableColor. The menu shows them as interface
    // images, drawn for the interface's scale.
    std::string logoSheet = "Png/logo_mini_spritesheet";
    std::string panelSheet = "Png/ui/tavolo";

    void start() override;
    void update(float, float) override { fit(); }
    void setColor();
    // covers the camera's view, whatever the picture's size (every frame: the window may change)
    void fit();
};
