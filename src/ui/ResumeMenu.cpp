#include "ui/ResumeMenu.hpp"

#include <string>

#include "art/Interface.hpp"
#include "game/DealNumber.hpp"
#include "game/MgrGame.hpp"
#include "game/SaveGame.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Keys.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "ui/Widgets.hpp"

void DealPicker::show() {
    if (field && field->text) field->text->text = std::to_string(number);
}

void DealPicker::step(int by) {
    number += by;
    if (number < DealNumber::kMin) number = DealNumber::kMax;
    if (number > DealNumber::kMax) number = DealNumber::kMin;
    typing_ = false;
    show();
}

void DealPicker::onKey(const KeyPress& key) {
    if (key.key >= '0' && key.key <= '9') {
        const int d = key.key - '0';
        // the first digit typed replaces the number shown; past six digits a new number begins
        if (!typing_ || number * 10 + d > DealNumber::kMax) number = 0;
        number = number * 10 + d;
        if (number < DealNumber::kMin) number = DealNumber::kMin;
        typing_ = true;
        show();
    }
}

void DealPicker::play() {
    MgrGame::requestedDeal = number;
    engine().loadScene("Game");
}

void addResumeAndDealControls(Scene& scene) {
    using namespace ui;
    Engine& e = scene.engine();
    Assets& assets = e.assets();

    if (DataFiles* files = e.services().files)
        if (const auto saved = SaveGame::load(*files, &e.log())) {
            textButton(scene, "BtnRiprendi", nullptr, centred({0, -236}, {300, 58}), "Riprendi la partita", 24,
                       kOrderControls, [&e] {
                           MgrGame::requestedResume = true;
                           e.loadScene("Game");
                       });
            label(scene, "lblRiprendi", nullptr, centred({0, -282}, {520, 28}), SaveGame::summary(*saved), 18, kCream,
                  false, kOrderControls);
        }

    // lower left corner: "Gioca la partita n." [-] [number] [+] [Gioca]
    GameObject* holder = scene.create("DealPicker");
    DealPicker* picker = holder->addComponent<DealPicker>();
    auto at = [](float x, float y, float w, float h) { return UiRect{{0, 0}, {0, 0}, {x, y}, {w, h}}; };
    label(scene, "lblGiocaNumero", nullptr, at(26, 82, 340, 30), "Gioca la partita n.", 20, kGold, true, kOrderControls,
          -1);
    textButton(scene, "BtnNumeroMeno", nullptr, at(24, 24, 52, 52), "-", 28, kOrderControls,
               [picker] { picker->step(-1); });
    GameObject* field = element(scene, "txtNumeroPartita", nullptr, at(82, 24, 124, 52), kOrderControls);
    field->sprite = assets.load("Png/pannelli", art::PIECE_CHOSEN);
    field->text = UiText{"", 24, kDarkGreen, 0, true};
    textButton(scene, "BtnNumeroPiu", nullptr, at(212, 24, 52, 52), "+", 28, kOrderControls,
               [picker] { picker->step(1); });
    textButton(scene, "BtnGiocaNumero", nullptr, at(272, 24, 110, 52), "Gioca", 22, kOrderControls,
               [picker] { picker->play(); });
    picker->field = field;
    if (DealNumber::valid(MgrGame::lastDealNumber)) picker->number = MgrGame::lastDealNumber;
    picker->show();
}
