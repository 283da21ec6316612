#include "ui/ResumeMenu.hpp"
#include "platform/I18n.hpp"

#include <string>
#include <vector>

#include "art/Interface.hpp"
#include "play/DealNumber.hpp"
#include "game/MgrGame.hpp"
#include "game/GameRequests.hpp"
#include "game/SaveGame.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Keys.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "ui/AbandonGuard.hpp"
#include "ui/ControlFocus.hpp"
#include "ui/Widgets.hpp"

void DealPicker::show() {
    if (!field || !field->text) return;
    field->text->text = !typing_ ? std::to_string(number) : typed_ > 0 ? std::to_string(typed_) : "";
}

void DealPicker::step(int by) {
    number += by;
    if (number < DealNumber::kMin) number = DealNumber::kMax;
    if (number > DealNumber::kMax) number = DealNumber::kMin;
    typing_ = false;
    show();
}

void DealPicker::onKey(const KeyPress& key) {
    if (AbandonGuard* g = abandonGuardOf(&gameObject()->scene()); g && g->shown()) return;  // the question's keys
    if (key.key >= '0' && key.key <= '9') {
        const int d = key.key - '0';
        // the first digit typed replaces the number shown; past six digits a new number begins
        if (!typing_ || typed_ * 10 + d > DealNumber::kMax) typed_ = 0;
        typed_ = typed_ * 10 + d;
    } else if (key.is(KeyPress::Backspace)) {
        if (!typing_) typed_ = number;
        typed_ /= 10;
    } else if (key.is(KeyPress::Return)) {
        // only a number being typed is played by the key: the menu's other keys stay what they are
        if (typing_ && DealNumber::valid(typed_) && !ControlFocus::holdsKeys(&gameObject()->scene())) play();
        return;
    } else {
        return;
    }
    typing_ = true;
    if (DealNumber::valid(typed_)) number = typed_;
    show();
}

void DealPicker::play() {
    if (typing_ && !DealNumber::valid(typed_)) return;  // an empty field plays nothing
    const int chosen = number;
    Engine* e = &engine();
    const auto go = [e, chosen] {
        e->state<GameRequests>().deal = chosen;
        e->loadScene("Game");
    };
    // a new game replaces the saved one: asked first
    if (AbandonGuard* g = abandonGuardOf(&gameObject()->scene())) g->ask(go);
    else go();
}

namespace {

// While the privacy banner lies along the bottom of the menu, the controls it would cover stand
// above it: the number picker over its left end, the resume control to the right of the play button.
class ClearOfBanner : public Component {
public:
    struct Place {
        GameObject* object;
        UiRect normal, raised;
    };
    std::vector<Place> places;

    void update(float, float) override {
        if (!banner_) banner_ = gameObject()->scene().find("privacyPolicy");
        const bool up = banner_ && banner_->activeInHierarchy();
        for (Place& p : places)
            if (p.object->ui) *p.object->ui = up ? p.raised : p.normal;
    }

private:
    GameObject* banner_ = nullptr;
};

constexpr float kBannerTop = 142;  // canvas units from the bottom: the banner's 12 + 130

}  // namespace

void addResumeAndDealControls(Scene& scene) {
    using namespace ui;
    Engine& e = scene.engine();
    Assets& assets = e.assets();

    ClearOfBanner* clear = scene.create("ClearOfBanner")->addComponent<ClearOfBanner>();
    const auto place = [clear](GameObject* o, UiRect raised) { clear->places.push_back({o, *o->ui, raised}); };

    if (DataFiles* files = e.services().files)
        if (const auto saved = SaveGame::load(*files, &e.log())) {
            GameObject* resume = textButton(scene, "BtnRiprendi", nullptr, centred({0, -236}, {300, 58}),
                                            tr("Riprendi la partita"), 24, kOrderControls, [&e] {
                                                e.state<GameRequests>().resume = true;
                                                e.loadScene("Game");
                                            });
            GameObject* what = label(scene, "lblRiprendi", nullptr, centred({0, -282}, {520, 28}),
                                     SaveGame::summary(*saved), 18, kCream, false, kOrderControls);
            place(resume, centred({390, -181}, {300, 58}));
            place(what, centred({390, -134}, {420, 28}));
        }

    // lower left corner, clear of the privacy banner whether it shows or not (it jumped down when the
    // banner closed): "Gioca la partita n." [-] [number] [+] [Vai]; the menu's one "Gioca" is the big one
    GameObject* holder = scene.create("DealPicker");
    DealPicker* picker = holder->addComponent<DealPicker>();
    auto at = [](float x, float y, float w, float h) { return UiRect{{0, 0}, {0, 0}, {x, y + kBannerTop}, {w, h}}; };
    label(scene, "lblGiocaNumero", nullptr, at(26, 82, 340, 30), tr("Gioca la partita n."), 20, kGold, true, kOrderControls,
          -1);
    textButton(scene, "BtnNumeroMeno", nullptr, at(24, 24, 52, 52), "-", 28, kOrderControls,
               [picker] { picker->step(-1); });
    GameObject* field = element(scene, "txtNumeroPartita", nullptr, at(82, 24, 124, 52), kOrderControls);
    field->sprite = assets.load("Png/pannelli", art::PIECE_CHOSEN);
    field->text = UiText{"", 24, kDarkGreen, 0, true};
    textButton(scene, "BtnNumeroPiu", nullptr, at(212, 24, 52, 52), "+", 28, kOrderControls,
               [picker] { picker->step(1); });
    textButton(scene, "BtnGiocaNumero", nullptr, at(272, 24, 110, 52), tr("Vai"), 22, kOrderControls,
               [picker] { picker->play(); });
    picker->field = field;
    if (const int last = e.state<GameRequests>().lastDealNumber; DealNumber::valid(last)) picker->number = last;
    picker->show();
}
