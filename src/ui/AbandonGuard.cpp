#include "ui/AbandonGuard.hpp"
#include "platform/I18n.hpp"

#include "art/Interface.hpp"
#include "game/MgrGame.hpp"
#include "game/SaveGame.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Keys.hpp"
#include "platform/Scene.hpp"
#include "ui/ControlFocus.hpp"
#include "ui/MgrMessage.hpp"
#include "ui/Widgets.hpp"

bool AbandonGuard::savedGameExists() const {
    return engine().services().files && SaveGame::exists(engine().files(), &engine().log());
}

bool AbandonGuard::gameInProgress() const {
    if (onMenu) return savedGameExists();
    if (!mgr) return false;
    if (mgr->mgrMessage && mgr->mgrMessage->panelShown()) return false;
    return mgr->gameStarted || mgr->dealUnderway();
}

bool AbandonGuard::shown() const { return panel && panel->activeInHierarchy(); }

void AbandonGuard::ask(std::function<void()> onYes) {
    if (shown()) return;
    if (!gameInProgress() || !panel) {
        if (onYes) onYes();
        return;
    }
    onYes_ = std::move(onYes);
    askedAt_ = engine().frameCount();
    // every move is saved as it settles, so a saved game is there to resume (but not past a new one)
    const bool kept = savedGameExists();
    if (note) {
        note->setActive(kept);
        if (note->text) note->text->text = tr(onMenu ? kLost : kKept);
    }
    panel->setActive(true);
}

void AbandonGuard::onKey(const KeyPress& k) {
    // in the game the keyboard's own handler asks the guard first
    if (onMenu && engine().frameCount() != askedAt_) onGuardKey(k);
}

void AbandonGuard::answer(bool yes) {
    if (panel) panel->setActive(false);
    std::function<void()> go = std::move(onYes_);
    onYes_ = {};
    if (yes && go) go();
}

bool AbandonGuard::onGuardKey(const KeyPress& k) {
    if (!shown()) return false;
    // the focused "Sì" or "No" answers Enter itself
    if (k.is(KeyPress::Return) && ControlFocus::holdsKeys(&gameObject()->scene())) return true;
    if (k.is(KeyPress::Escape)) answer(false);
    else if (k.is(KeyPress::Return)) answer(true);
    return true;
}

bool AbandonGuard::allowQuit() {
    // closing the menu keeps the saved game
    if (onMenu || shown() || !gameInProgress()) return true;
    Engine* e = &engine();
    ask([e] { e->requestQuit(); });
    return false;
}

void AbandonGuard::start() {
    // the window's close asks the guard of whichever scene is open then
    Engine* e = &engine();
    e->quitGuard = [e] {
        AbandonGuard* g = abandonGuardOf(e->scene());
        return !g || g->allowQuit();
    };
}

AbandonGuard* abandonGuardOf(Scene* scene) {
    if (!scene) return nullptr;
    GameObject* o = scene->find("AbandonGuard");
    return o ? o->getComponent<AbandonGuard>() : nullptr;
}

AbandonGuard* buildAbandonGuard(Scene& scene, MgrGame* mgr) {
    using namespace ui;
    Assets& assets = scene.engine().assets();
    GameObject* holder = scene.create("AbandonGuard");
    AbandonGuard* g = holder->addComponent<AbandonGuard>();
    g->mgr = mgr;

    const int order = kOrderPanel + 12;
    GameObject* p = element(scene, "PanelAbbandona", nullptr, centred({0, 0}, {640, 300}), order);
    // drawn at its own size: the large panel's rule, scaled down, stood above the title
    p->sprite = assets.load("Png/pannelli", art::PIECE_QUESTION);
    veil(scene, "PanelAbbandonaVeil", p, order - 2);
    GameObject* under = element(scene, "PanelAbbandonaFondo", p, centred({0, 0}, {640, 300}), order - 1);
    under->sprite = p->sprite;
    label(scene, "lblAbbandona", p, centred({0, 88}, {580, 50}), tr(AbandonGuard::kQuestion), 30, kGold, true, order + 1);
    g->note = label(scene, "lblAbbandonaSalvata", p, centred({0, 22}, {580, 34}), tr(AbandonGuard::kKept), 19, kCream,
                    false, order + 1);
    textButton(scene, "BtnAbbandonaSi", p, centred({-120, -80}, {200, 56}), tr("S\u00ec"), 26, order + 1,
               [g] { g->answer(true); });
    textButton(scene, "BtnAbbandonaNo", p, centred({120, -80}, {200, 56}), tr("No"), 26, order + 1,
               [g] { g->answer(false); });
    p->setActive(false);
    g->panel = p;
    return g;
}
