#include "ui/MainMenuScene.hpp"

#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "ui/FillCamera.hpp"

void buildMainMenuScene(Scene& scene) {
    Engine& e = scene.engine();
    e.camera().orthographicSize = 6;

    GameObject* table = scene.create("TableBackground");
    table->sprite = e.assets().load("Png/tavolo", 0);
    table->sortingOrder = -100;
    table->addComponent<FillCamera>();

    // A fan of cards to greet the person: the four aces and a joker, on an arc.
    const char* sheets[] = {"Png/cards", "Png/cards", "Png/cards", "Png/cards", "Png/jolly_0"};
    const int faces[] = {0, 13, 26, 39, 0};
    for (int i = 0; i < 5; ++i) {
        float t = float(i - 2);
        GameObject* c = scene.create("Carta" + std::to_string(i));
        c->sprite = e.assets().load(sheets[i], faces[i]);
        c->localPosition = {1.05f * t, -0.7f - 0.09f * t * t, 0};
        c->localRotation = -9.0f * t;
        c->sortingOrder = 10 + i;
    }

    GameObject* logo = scene.create("logo");
    logo->sprite = e.assets().load("Png/logo_mini_spritesheet", 0);
    logo->localPosition = {0, 3.2f, 0};
    logo->localScale = {2, 2, 1};
    logo->sortingOrder = 5;

    GameObject* title = scene.create("Titolo");
    title->ui = UiRect{{0.5f, 0.0f}, {0.5f, 0.0f}, {0, 60}, {900, 60}};
    title->text = UiText{"Scala 40 \u2014 il ramino italiano", 40, {1, 1, 1, 1}, 0, true};
}
