/*
 * Moves a keyboard focus through the pressable controls of a scene and presses the focused one.
 * The focus is kept as an object name, and focused() resolves it at each use, giving null once the
 * control is gone, inactive or covered by a veil. onKey changes the name, controls() supplies the
 * order to walk in, and update drops a stale name and lays the frame round the control. holdsKeys
 * finds the component by the object name that buildControlFocus gives it, so the two must agree.
 */
#include "ui/ControlFocus.hpp"
#include "platform/I18n.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "art/Interface.hpp"
#include "platform/Assets.hpp"
#include "platform/Canvas.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Keys.hpp"
#include "platform/Scene.hpp"
#include "ui/Speech.hpp"
#include "ui/Widgets.hpp"

namespace {

constexpr float kFrameMargin = 7;  // canvas units around the control
constexpr float kRowBand = 24;     // controls this close in height are one row, read left to right

// The name prefix decides what the focus can reach: a pressable object without it is skipped by
// Tab.
bool isControl(const GameObject& o) { return o.name.rfind("Btn", 0) == 0; }
// At least one character must stand before the suffix.
bool isVeil(const GameObject& o) { return o.name.size() > 4 && o.name.compare(o.name.size() - 4, 4, "Veil") == 0; }

// as a click: press, release, click, to every component of the control
void click(GameObject& o) {
    // The step is the outer loop, so the components have all had the press before one gets the
    // release. Size and destruction are tested again on each pass because a handler may change or
    // destroy the object.
    for (auto step : {&Component::onPress, &Component::onRelease, &Component::onClick})
        for (size_t i = 0; i < o.components().size() && !o.isDestroyed(); ++i) (o.components()[i].get()->*step)();
}

// the pictures' own names for the controls that show no text
const std::map<std::string, std::string, std::less<>>& pictureNames() {
    // The values are message ids, translated when spoken, so this static map stays right in
    // another language.
    static const std::map<std::string, std::string, std::less<>> names = {
        {"BtnHome", N_("Menu")},
        {"BtnOrdina", N_("Ordina le carte")},
        {"BtnSound", N_("Suono")},
        {"BtnSuggerimento", N_("Suggerimento")},
        {"BtnAnnulla", N_("Annulla")},
        {"BtnImpostazioni", N_("Impostazioni")},
        {"BtnPersonalizza", N_("Personalizza")},
        {"BtnImpostazioni_audio", N_("Suono")},
        {"BtnImpostazioni_vibration", N_("Vibrazione")},
        {"BtnImpostazioni_card_size", N_("Carte grandi")},
        {"BtnNumeroMeno", N_("Numero precedente")},
        {"BtnNumeroPiu", N_("Numero seguente")},
        {"BtnPersonalizza_cards0", N_("Carte, primo colore")},
        {"BtnPersonalizza_cards1", N_("Carte, secondo colore")},
        {"BtnPersonalizza_table0", N_("Tavolo verde")},
        {"BtnPersonalizza_table1", N_("Tavolo blu")},
        {"BtnPersonalizza_table2", N_("Tavolo rosso")},
        {"BtnPersonalizza_table3", N_("Tavolo di legno")},
    };
    return names;
}

}  // namespace

// The name comes from the picture table, else from the settings row, and the control's own text
// follows after a colon: a row "Assistente di gioco" with a chip "attivo" gives "Assistente di
// gioco: attivo".
std::string ControlFocus::spokenName(const GameObject& control) {
    const auto& names = pictureNames();
    auto it = names.find(control.name);
    std::string name = it != names.end() ? tr(it->second) : "";
    // a settings chip is named by its row ("Assistente di gioco")
    constexpr std::string_view settingsRow = "BtnImpostazioni_";
    if (name.empty() && control.name.rfind(settingsRow, 0) == 0)
        if (const GameObject* row = control.scene().find("lbl_" + control.name.substr(settingsRow.size()));
            row && row->text)
            name = row->text->text;
    // then its own text (a chip's "attivo"/"spento", a button's caption)
    if (control.text && !control.text->text.empty()) name += (name.empty() ? "" : ": ") + control.text->text;
    // Last resort: the object name without its "Btn". It needs at least three characters, which
    // isControl ensures for what Tab reaches.
    if (name.empty()) name = control.name.substr(3);
    return name;
}

std::vector<GameObject*> ControlFocus::controls() const {
    Scene& scene = gameObject()->scene();
    const Canvas& canvas = engine().canvas();
    // an open panel's veil hides what lies under it from the focus as from the pointer
    int floor = -1000000;
    scene.forEachLive([&](GameObject& o) {
        if (o.ui && o.pressable && o.activeInHierarchy() && isVeil(o)) floor = std::max(floor, o.sortingOrder);
    });
    std::vector<std::pair<GameObject*, Canvas::Rect>> found;
    scene.forEachLive([&](GameObject& o) {
        // Strictly above the floor, so a control sharing the veil's order is left out too.
        if (o.ui && o.pressable && o.activeInHierarchy() && isControl(o) && o.sortingOrder > floor)
            found.push_back({&o, canvas.place(*o.ui)});
    });
    const float band = kRowBand * canvas.scale();
    // Centres are sorted by whole bands, since a plain "closer than 24" test would not be a
    // consistent order for the sort. At scale 1, centres 100 and 110 both fall in band 4 and go by
    // x, while 130 falls in band 5 and comes before them.
    std::stable_sort(found.begin(), found.end(), [band](const auto& a, const auto& b) {
        const float ya = std::floor((a.second.y + a.second.h / 2) / band);
        const float yb = std::floor((b.second.y + b.second.h / 2) / band);
        if (ya != yb) return ya > yb;  // the higher row first
        return a.second.x < b.second.x;
    });
    std::vector<GameObject*> out;
    for (const auto& f : found) out.push_back(f.first);
    return out;
}

GameObject* ControlFocus::focused() const {
    if (name_.empty()) return nullptr;
    GameObject* o = gameObject()->scene().find(name_);
    if (!o || !o->activeInHierarchy()) return nullptr;
    const std::vector<GameObject*> list = controls();
    return std::find(list.begin(), list.end(), o) != list.end() ? o : nullptr;
}

void ControlFocus::focus(GameObject* control) {
    name_ = control ? control->name : "";
    if (control) speechOf(engine()).say(spokenName(*control));
}

void ControlFocus::onKey(const KeyPress& k) {
    if (k.is(KeyPress::Tab)) {
        const std::vector<GameObject*> list = controls();
        if (list.empty()) return;
        const GameObject* now = focused();
        // With no focus, now is null and is not found, so Tab starts at the first control and
        // Shift+Tab at the last.
        const auto at = std::find(list.begin(), list.end(), now);
        const int n = int(list.size());
        int i = at == list.end() ? (k.shift ? n - 1 : 0) : int(at - list.begin()) + (k.shift ? -1 : 1);
        // The double remainder wraps both ways: with five controls, -1 becomes 4 and 5 becomes 0.
        focus(list[size_t((i % n + n) % n)]);
    } else if (k.is(KeyPress::Return) || k.is(' ')) {
        if (GameObject* o = focused()) click(*o);
    } else if (k.is(KeyPress::Left) || k.is(KeyPress::Right) || k.is(KeyPress::Escape)) {
        name_.clear();  // the keys go back to the hand
    }
}

void ControlFocus::update(float, float) {
    GameObject* o = focused();
    // Clearing the name keeps the focus from coming back by itself when a panel with the same
    // control opens again.
    if (!o) name_.clear();
    if (!frame) return;
    frame->setActive(o != nullptr);
    if (!o) return;
    const Canvas& canvas = engine().canvas();
    const Canvas::Rect r = canvas.place(*o->ui);
    const float s = canvas.scale();
    // The placed rectangle is in pixels and the frame in canvas units: at scale 2, x 200 and width
    // 100 become 100 - 7 = 93 and 50 + 14 = 64.
    frame->ui = UiRect{{0, 0}, {0, 0}, {r.x / s - kFrameMargin, r.y / s - kFrameMargin},
                       {r.w / s + 2 * kFrameMargin, r.h / s + 2 * kFrameMargin}};
    frame->sortingOrder = o->sortingOrder + 3;
}

bool ControlFocus::holdsKeys(Scene* scene) {
    if (!scene) return false;
    GameObject* o = scene->find("ControlFocus");
    const ControlFocus* f = o ? o->getComponent<ControlFocus>() : nullptr;
    return f && f->focused();
}

ControlFocus* buildControlFocus(Scene& scene) {
    ControlFocus* f = scene.create("ControlFocus")->addComponent<ControlFocus>();
    GameObject* frame = ui::element(scene, "ControlFocusFrame", nullptr, ui::centred({0, 0}, {10, 10}), ui::kOrderControls);
    frame->sprite = scene.engine().assets().load("Png/pannelli", art::PIECE_FRAME);
    frame->setActive(false);
    f->frame = frame;
    return f;
}
