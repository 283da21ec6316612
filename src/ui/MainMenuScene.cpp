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

    // A fan of cards to greet the person: aces of the four suits and a joker.
    const int faces[] = {0, 13, 26, 39};
    for (int i = 0; i < 4; ++i) {
        GameObject* c = scene.create("Carta" + std::to_string(i));
        c->sprite = e.assets().load("Png/cards", faces[i]);
        c->localPosition = {-2.4f + 1.2f * i, -0.6f - (i == 1 || i == 2 ? 0.15f : 0.0f), 0};
        c->localRotation = 18.0f - 12.0f * i;
        c->sortingOrder = 10 + i;
    }
    GameObject* joker = scene.create("Jolly");
    joker->sprite = e.assets().load("Png/jolly_0", 0);
    joker->localPosition = {2.6f, -0.9f, 0};
    joker->localRotation = -30;
    joker->sortingOrder = 20;

    GameObject* logo = scene.create("logo");
    logo->sprite = e.assets().load("Png/logo_mini_spritesheet", 0);
    logo->localPosition = {0, 3.2f, 0};
    logo->localScale = {2, 2, 1};
    logo->sortingOrder = 5;

    GameObject* title = scene.create("Titolo");
    title->ui = UiRect{{0.5f, 0.0f}, {0.5f, 0.0f}, {0, 60}, {900, 60}};
    title->text = UiText{"Scala 40 \u2014 il ramino italiano", 40, {1, 1, 1, 1}, 0, true};
}
