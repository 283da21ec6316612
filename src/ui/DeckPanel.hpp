#pragma once

#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Sprite.hpp"

class GameObject;
class Scene;

// "Mazzo": the choice of the cards' faces, our own drawn deck or one of the decks installed on the
// system, with a few cards of the chosen one shown large enough to judge. The choice is the setting
// cardDeck (see card/CardPictures.hpp) and shows on the next card drawn or turned.
class BtnMazzo : public Component {
public:
    std::vector<GameObject*> choices;  // one per deck, in the order of decks
    std::vector<std::string> decks;    // deck ids, ours first
    std::vector<GameObject*> samples;  // the cards shown of the chosen deck
    GameObject* note = nullptr;        // said when the chosen deck does not read
    Sprite off, on;

    void start() override;
    void update(float, float) override;
    void select(size_t i);

private:
    void show();
    bool waiting_ = false;  // the chosen deck was still being read: shown again when it is
};

// Fills the (empty) panel with one choice per deck and the samples; close hides it.
void buildDeckPanel(Scene& scene, GameObject* panel, int order);
