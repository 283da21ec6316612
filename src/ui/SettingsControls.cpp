/*
 * Connects the buttons of the settings to the preference store. A start method reads the stored
 * value and shows it; a press writes the new value and then refreshes the picture, mark or lit
 * choice. The settings panel's buttons read the store again at each press, whereas the sound,
 * vibration and order toggles flip a state they hold themselves. Level and speed go through the
 * checked readers of settings, and a change of language reloads the menu.
 */
#include "ui/SettingsControls.hpp"

#include "game/MgrGame.hpp"
#include "platform/I18n.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Prefs.hpp"
#include "ui/GameControls.hpp"
#include "ui/Settings.hpp"
#include "ui/Speech.hpp"
#include "ui/TableBackground.hpp"
#include "ui/Widgets.hpp"

namespace {

// The 1280-pixel layout brings the east hand 0.6 closer (x 9.0 instead of 9.6); the column of
// controls moves with it, or the hand's cards would cover it.
constexpr float kLayout1280X = gamecontrols::kColumnX1280;

// An index outside the loaded sheet leaves the present picture in place, so a sheet with too few
// sprites cannot cause a read past its end.
void showImage(GameObject* o, const std::vector<Sprite>& set, int image) {
    if (o && image >= 0 && image < int(set.size())) o->sprite = set[size_t(image)];
}

}  // namespace

// Needs the scene's screen, so it is called from start. Only the anchor's x changes; a control
// without a WorldAnchor stays where it is.
void moveForLayout1280(GameObject* control) {
    if (!control || !isLayout1280(control->scene().engine().screen().currentResolutionWidth)) return;
    if (auto* a = control->getComponent<ui::WorldAnchor>()) a->world.x = kLayout1280X;
}

// ---- the settings panel ----

void BtnImpostazioni::show(int image) {
    // image indexes arrays of two and is not checked here: callers must pass 0 or 1. An empty
    // picture or caption leaves what the button already shows.
    if (button && arrTexture[size_t(image)]) button->sprite = arrTexture[size_t(image)];
    if (button && button->text && !captions[size_t(image)].empty()) {
        button->text->text = captions[size_t(image)];
        button->text->color = image == 1 ? ui::kDarkGreen : ui::kCream;
    }
}

void BtnImpostazioni::start() {
    PreferenceStore& p = engine().prefs();
    if (buttonType == "audio") show(p.getInt("audioState") == 1 ? 1 : 0);
    else if (buttonType == "vibration") show(p.getInt("vibrateState") == 1 ? 1 : 0);
    else if (buttonType == "card_size") show(p.getString("cardSize") == "cards" ? 0 : 1);
    else if (buttonType == "assistant") show(settings::assistantOn(p) ? 1 : 0);
    else if (buttonType == "speech") show(p.getInt(settings::kSpeech) == 1 ? 1 : 0);
}

void BtnImpostazioni::ChangeState() {
    PreferenceStore& p = engine().prefs();
    if (buttonType == "audio") {
        const bool on = p.getInt("audioState") == 1;
        p.setInt("audioState", on ? 0 : 1);
        show(on ? 0 : 1);
    } else if (buttonType == "vibration") {
        const bool on = p.getInt("vibrateState") == 1;
        p.setInt("vibrateState", on ? 0 : 1);
        show(on ? 0 : 1);
        if (!on) engine().haptics().vibrate();  // so the person feels what was switched on
    } else if (buttonType == "card_size") {
        const bool normal = p.getString("cardSize") == "cards";
        p.setString("cardSize", normal ? "cards_big" : "cards");
        show(normal ? 1 : 0);
    } else if (buttonType == "assistant") {
        const bool on = settings::assistantOn(p);
        p.setInt(settings::kAssistant, on ? 0 : 1);
        show(on ? 0 : 1);
    } else if (buttonType == "speech") {
        const bool on = p.getInt(settings::kSpeech) == 1;
        p.setInt(settings::kSpeech, on ? 0 : 1);
        speechOf(engine()).setEnabled(!on);  // the menu reads from now on, not only from the next game
        show(on ? 0 : 1);
    }
}

void BtnImpostazioni::ShowPanel(GameObject* thePanel) {
    if (thePanel) thePanel->setActive(true);
}

void BtnImpostazioni::HidePanel(GameObject* thePanel) {
    if (thePanel) thePanel->setActive(false);
}

// ---- the toggles ----

void BtnSound::start() {
    // me may be set beforehand to another object that shows the picture; otherwise the component's
    // own object does.
    if (!me) me = gameObject();
    moveForLayout1280(me);
    arrTexture = engine().assets().loadSheet(nomeTexture);
    isSound = engine().prefs().getInt("audioState") == 1;
    showImage(me, arrTexture, isSound ? 1 : 0);
}

void BtnSound::toggle() {
    // The held flag is flipped, not the stored value. A change made to audioState elsewhere after
    // start is not seen here, and the next press writes over it.
    isSound = !isSound;
    engine().prefs().setInt("audioState", isSound ? 1 : 0);
    showImage(me, arrTexture, isSound ? 1 : 0);
}

void BtnVibration::start() {
    if (!me) me = gameObject();
    arrTexture = engine().assets().loadSheet(nomeTexture);
    isVibrating = engine().prefs().getInt("vibrateState") == 1;
    showImage(me, arrTexture, isVibrating ? 1 : 0);
}

void BtnVibration::toggle() {
    isVibrating = !isVibrating;
    engine().prefs().setInt("vibrateState", isVibrating ? 1 : 0);
    showImage(me, arrTexture, isVibrating ? 1 : 0);
}

void BtnOrdina::start() {
    if (!me) me = gameObject();
    moveForLayout1280(me);
    arrTexture = engine().assets().loadSheet(nomeTexture);
    // tipoOrder is 2 for by suit and 1 for by value. Writing 2 here matches the initial isSeme, so
    // the last game's order is not carried over.
    engine().prefs().setInt("tipoOrder", 2);
}

void BtnOrdina::OrdinaCarte() {
    PreferenceStore& p = engine().prefs();
    if (isSeme) {
        isSeme = false;
        showImage(me, arrTexture, 1);
        p.setInt("tipoOrder", 1);
    } else {
        isSeme = true;
        p.setInt("tipoOrder", 2);
        showImage(me, arrTexture, 0);
    }
    // Called after tipoOrder is written, so the game finds the new order in the store when it is
    // told to reorder.
    if (mgrGame) mgrGame->clickOrdinaCarte();
}

// ---- colours ----

void BtnPersonalizza::start() {
    const PreferenceStore& p = engine().prefs();
    int stored;
    if (buttonType == "table") stored = p.getInt("selectedTableColor");
    else if (buttonType == "cards") stored = p.getInt("selectedCardsColor");
    else return;
    // start only turns a mark on. The marks of the other colours must begin inactive, as clearing
    // them is left to setSelected.
    if (stored == id && selectedText) selectedText->setActive(true);
}

void BtnPersonalizza::selectColor() {
    PreferenceStore& p = engine().prefs();
    const char* key = buttonType == "table" ? "selectedTableColor" : buttonType == "cards" ? "selectedCardsColor" : nullptr;
    if (key && p.getInt(key) != id) p.setInt(key, id);
    // Told even when the colour was already the stored one, so the marks are set again. The write
    // has to come first because setSelected takes the choice from the store.
    if (manager) manager->setSelected(buttonType);
}

void OptionsPersonalizeManager::setSelected(const std::string& buttonType) {
    const PreferenceStore& p = engine().prefs();
    if (buttonType == "table") {
        const int chosen = p.getInt("selectedTableColor");
        for (BtnPersonalizza* b : tableColorButton) {
            const bool on = b->id == chosen;
            if (b->selectedText) b->selectedText->setActive(on);
            // The table is recoloured only when one of the buttons stands for the stored id; an id
            // without a button clears all the marks and leaves the table alone.
            if (on && table) table->setColor();
        }
    } else if (buttonType == "cards") {
        const int chosen = p.getInt("selectedCardsColor");
        for (BtnPersonalizza* b : cardsColorButton)
            if (b->selectedText) b->selectedText->setActive(b->id == chosen);
        if (cardsColorChanged) cardsColorChanged();
    }
}

// ---- the computer's level ----

namespace {
// The position in choices is the value it stands for, so the buttons must be added in the order of
// the levels or speeds, with no null entries. A chosen value beyond the list leaves them all
// unlit.
void light(const std::vector<GameObject*>& choices, int chosen, const Sprite& on, const Sprite& off) {
    for (size_t i = 0; i < choices.size(); ++i) {
        GameObject* c = choices[i];
        const bool lit = int(i) == chosen;
        c->sprite = lit ? on : off;
        if (c->text) c->text->color = lit ? ui::kDarkGreen : ui::kCream;
    }
}
}  // namespace

void BtnLivello::start() { show(); }

void BtnLivello::select(int level) {
    // A number without a level is dropped before it reaches the store, and the lit choice stays.
    if (!play::levelOf(level)) return;
    engine().prefs().setInt(settings::kComputerLevel, level);
    show();
}

void BtnLivello::show() { light(choices, int(settings::computerLevel(engine().prefs())), on, off); }

// ---- speed ----

void BtnLingua::start() { show(); }

void BtnLingua::select(int choice) {
    const i18n::Lang lang = choice == 1 ? i18n::Lang::English : i18n::Lang::Italian;
    // Pressing the language already in use ends here, which spares a needless reload of the menu.
    // Any choice other than 1 counts as Italian.
    if (lang == i18n::language()) return;
    engine().prefs().setString(i18n::kPrefKey, i18n::code(lang));
    i18n::setLanguage(lang);
    // every text of the scene was written in the other language: the menu again, the panel open
    engine().state<settings::MenuReopen>().settingsPanel = true;
    // Comes after the language and the reopen flag are set, so the menu is built with both in
    // place.
    engine().loadScene("MainMenu");
}

void BtnLingua::show() {
    // Takes the language in force rather than the stored key, so a choice is lit even when the key
    // is missing and the system's language was used.
    const int chosen = i18n::language() == i18n::Lang::English ? 1 : 0;
    for (size_t i = 0; i < choices.size(); ++i) {
        GameObject* c = choices[i];
        const bool lit = int(i) == chosen;
        c->sprite = lit ? on : off;
        if (c->text) c->text->color = lit ? ui::kDarkGreen : ui::kCream;
    }
}

void BtnVelocita::start() { show(); }

void BtnVelocita::select(int speed) {
    // Accepts 0 to 2, the indices of the speed tables; other numbers change nothing.
    if (speed < 0 || speed >= settings::kSpeeds) return;
    engine().prefs().setInt(settings::kGameSpeed, speed);
    show();
}

void BtnVelocita::show() { light(choices, settings::gameSpeed(engine().prefs()), on, off); }
