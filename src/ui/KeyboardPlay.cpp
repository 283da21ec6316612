#include "ui/KeyboardPlay.hpp"
#include "platform/I18n.hpp"
#include "ui/ScoreSheet.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "art/Interface.hpp"
#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "deck/DiscardArea.hpp"
#include "game/MgrGame.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Keys.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "players/Giocatore.hpp"
#include "table/MyTable.hpp"
#include "ui/AbandonGuard.hpp"
#include "ui/Hint.hpp"
#include "ui/MgrMessage.hpp"
#include "ui/SceneFlow.hpp"
#include "ui/SettingsControls.hpp"
#include "ui/ControlFocus.hpp"
#include "ui/FirstTurnWalk.hpp"
#include "ui/TableMarks.hpp"
#include "ui/Widgets.hpp"

namespace {

constexpr Color kFocusTint{1.0f, 0.78f, 0.25f, 0.95f};
constexpr Color kFocusBar{1.0f, 0.80f, 0.30f, 1.0f};
constexpr float kBarBelow = 0.14f;   // world units between the card's lower edge and the bar
constexpr float kBarWidth = 58, kBarThickness = 6;  // canvas units

// the keys and what they do, as the panel lists them
constexpr std::array<std::array<const char*, 2>, 18> kKeys{{
    {"\u2190 \u2192", N_("sposta l'evidenza lungo la mano")},
    {"\u2191 \u2193", N_("porta l'evidenza sulle colonne del tavolo e indietro")},
    {N_("Spazio"), N_("seleziona o abbassa la carta")},
    {N_("Maiusc + \u2190 \u2192"), N_("sposta la carta nella fila")},
    {"P", N_("pesca dal mazzo")},
    {"S", N_("prendi o scarta sulla pila degli scarti")},
    {N_("Invio"), N_("cala la selezione sul tavolo")},
    {"1 \u2026 9, 0", N_("appoggia sulla colonna del tavolo (0 la decima)")},
    {"L", N_("mostra o chiude le mosse della partita")},
    {"O", N_("ordina le carte")},
    {"A", N_("aiuto: un suggerimento")},
    {"U, Ctrl + Z", N_("annulla l'ultima giocata del turno")},
    {"Tab", N_("sui pulsanti (Invio li preme)")},
    {"V", N_("lettura ad alta voce: attiva o spegne")},
    {"R", N_("leggi tutta la situazione del tavolo")},
    {"T", N_("punteggio della partita a punti")},
    {"Esc", N_("torna al menu")},
    {"F1", N_("mostra o chiude questo elenco")},
}};

}  // namespace

template <class T>
T* KeyboardPlay::control(const char* name) const {
    GameObject* o = gameObject()->scene().find(name);
    return o ? o->getComponent<T>() : nullptr;
}

Card* KeyboardPlay::focused() const {
    if (!shown_ || column_ >= 0 || !focus_ || !mgr || !mgr->players[0] || !mgr->players[0]->myDeck)
        return nullptr;
    const std::vector<Card*>& hand = mgr->players[0]->myDeck->myDeck;
    return std::find(hand.begin(), hand.end(), focus_) != hand.end() ? focus_ : nullptr;
}

bool KeyboardPlay::keysShown() const { return keysPanel && keysPanel->activeInHierarchy(); }

void KeyboardPlay::onKey(const KeyPress& k) {
    if (!mgr || !mgr->players[0]) return;
    // a control with the focus takes Enter and Space
    if ((k.is(KeyPress::Return) || k.is(' ')) && ControlFocus::holdsKeys(&gameObject()->scene())) return;
    AbandonGuard* guard = abandonGuardOf(&gameObject()->scene());
    if (guard && guard->onGuardKey(k)) return;
    if (keysShown()) {
        if (k.is(KeyPress::F1) || k.is(KeyPress::Escape) || k.is(KeyPress::Return)) keysPanel->setActive(false);
        return;
    }
    if (k.is(KeyPress::F1)) {
        if (keysPanel) keysPanel->setActive(true);
        return;
    }
    // the match's score sheet, over everything else the game shows
    if (ScoreSheet* sheet = scoreSheetOf(&gameObject()->scene()); sheet && (k.is('t') || sheet->shown())) {
        if (k.is('t') || k.is(KeyPress::Escape) || k.is(KeyPress::Return)) sheet->toggle();
        if (k.is('t') && !sheet->available() && mgr->mgrMessage)
            mgr->mgrMessage->displayMessage(0, tr("Il punteggio c'\u00e8 solo nella partita a punti"), false, 640, 50);
        return;
    }
    // the end-of-game panel's two controls
    if (mgr->mgrMessage && mgr->mgrMessage->panelShown()) {
        if (k.is(KeyPress::Return)) mgr->mgrMessage->closeStatistics();
        else if (k.is(KeyPress::Escape)) mgr->mgrMessage->goHome();
        return;
    }
    follow();
    if (mgr->dealUnderway() && (k.is(KeyPress::Return) || k.is(' '))) {
        mgr->hurryDeal();
        return;
    }
    if (tableKey(k)) return;
    if (k.is(KeyPress::Left) || k.is(KeyPress::Right)) {
        const int by = k.is(KeyPress::Left) ? -1 : 1;
        if (k.shift) moveCard(by);
        else moveFocus(by);
        return;
    }
    if (k.is(KeyPress::Escape)) {
        // a step of the guided first turn shown: Escape ends the walk, not the game
        if (FirstTurnWalk* w = firstTurnWalkOf(&gameObject()->scene()); w && w->onEscape()) return;
        // as the home button: asked first while a game is under way
        MgrGame* m = mgr;
        BtnHome* h = control<BtnHome>("BtnHome");
        auto go = [h, m] {
            if (h) h->goHome();
            else m->clickHome();
        };
        if (guard) guard->ask(go);
        else go();
        return;
    }
    if (k.is('o')) {
        if (BtnOrdina* o = control<BtnOrdina>("BtnOrdina")) o->OrdinaCarte();
        return;
    }
    if (k.is('u')) {
        // as the "Annulla" button: nothing when there is nothing to take back
        mgr->undo();
        return;
    }
    if (k.is('a')) {
        if (BtnSuggerimento* h = control<BtnSuggerimento>("BtnSuggerimento")) h->suggerisci();
        return;
    }
    if (k.is(' ')) {
        shown_ = true;
        // the card's own tap
        if (focus_) focus_->OnMouseDownCore();
        return;
    }
    if (k.is('p')) {
        // as a press on the stock
        if (!mgr->GetIsCurrPlayerAutomatic()) mgr->getNextCard(true);
        return;
    }
    if (k.is('s')) {
        // as a tap on the pile's top card
        if (Card* top = mgr->lookDiscardCard()) top->OnMouseDownCore();
        return;
    }
    if (k.is(KeyPress::Return)) {
        // as a press on the free table
        if (mgr->myTable) mgr->myTable->onPress();
        return;
    }
    if (k.key >= '0' && k.key <= '9') layOffOn(k.key == '0' ? 9 : k.key - '1');
}

// as a tap on the column's last card
void KeyboardPlay::layOffOn(int col) {
    if (!mgr->myTable) return;
    auto it = mgr->myTable->colAppo.find(col);
    if (it != mgr->myTable->colAppo.end() && !it->second.empty()) it->second.back()->OnMouseDownCore();
}

bool KeyboardPlay::tableKey(const KeyPress& k) {
    const MyTable::Columns* cols = mgr->myTable ? &mgr->myTable->colAppo : nullptr;
    if (!cols || cols->empty()) {
        column_ = -1;
        return false;
    }
    if (column_ >= 0 && !cols->count(column_)) column_ = cols->rbegin()->first;
    if (column_ < 0) {
        if (!k.is(KeyPress::Up)) return false;
        shown_ = true;
        column_ = cols->begin()->first;
        return true;
    }
    if (k.is(KeyPress::Down) || k.is(KeyPress::Escape)) {
        column_ = -1;
        return true;
    }
    if (k.is(KeyPress::Left) || k.is(KeyPress::Right)) {
        auto it = cols->find(column_);
        if (k.is(KeyPress::Right) && std::next(it) != cols->end()) ++it;
        else if (k.is(KeyPress::Left) && it != cols->begin()) --it;
        column_ = it->first;
        return true;
    }
    if (k.is(KeyPress::Return) || k.is(' ')) {
        layOffOn(column_);
        return true;
    }
    return false;
}

// Keeps the focus on a card of the row: the same card while it stays, else the one now in its place.
void KeyboardPlay::follow() {
    const std::vector<Card*>& hand = mgr->players[0]->myDeck->myDeck;
    if (hand.empty()) {
        focus_ = nullptr;
        index_ = 0;
        return;
    }
    // while hidden it waits on the first card, wherever the row's order puts it
    if (!shown_) {
        index_ = 0;
        focus_ = hand.front();
        return;
    }
    auto it = std::find(hand.begin(), hand.end(), focus_);
    if (it != hand.end()) {
        index_ = size_t(it - hand.begin());
        return;
    }
    index_ = std::min(index_, hand.size() - 1);
    focus_ = hand[index_];
}

void KeyboardPlay::moveFocus(int by) {
    const std::vector<Card*>& hand = mgr->players[0]->myDeck->myDeck;
    if (hand.empty()) return;
    // the first key only shows where the focus is
    if (!shown_) {
        shown_ = true;
        return;
    }
    const int i = std::clamp(int(index_) + by, 0, int(hand.size()) - 1);
    index_ = size_t(i);
    focus_ = hand[index_];
}

// As a drag within the row: the card changes place with its neighbour, and the hand keeps the order
// the person has made (tipoOrder 3).
void KeyboardPlay::moveCard(int by) {
    std::vector<Card*>& hand = mgr->players[0]->myDeck->myDeck;
    shown_ = true;
    if (!focus_ || hand.size() < 2) return;
    const int j = int(index_) + by;
    if (j < 0 || j >= int(hand.size())) return;
    Card* other = hand[size_t(j)];
    std::swap(focus_->myObj->localPosition.x, other->myObj->localPosition.x);
    engine().prefs().setInt("tipoOrder", 3);
    mgr->players[0]->reSortDeck();
    follow();
}

void KeyboardPlay::update(float, float) {
    if (!mgr || !mgr->players[0] || !marker) return;
    follow();
    if (column_ >= 0 && (!mgr->myTable || !mgr->myTable->colAppo.count(column_))) column_ = -1;
    if (GameObject* o = gameObject()->scene().find("TableMarks"))
        if (TableMarks* t = o->getComponent<TableMarks>()) t->focusedColumn = column_;
    Card* c = focused();
    if (column_ >= 0 && !mgr->myTable->colAppo.at(column_).empty()) c = mgr->myTable->colAppo.at(column_).back();
    if (!c || !c->myObj->sprite || c->isMoveOn()) {
        marker->setActive(false);
        if (bar) bar->setActive(false);
        return;
    }
    const GameObject& o = *c->myObj;
    const Vec3 at = o.worldPosition();
    marker->setActive(true);
    marker->localPosition = {at.x, at.y, -1};
    marker->localScale = o.localScale;
    marker->sortingOrder = o.sortingOrder + 2;  // over the card and its new-card highlight
    if (bar) {
        // the bar stays under the row, where a lifted card leaves it
        bar->setActive(true);
        // a filled bar, not an outline: the highlight's picture scaled down drew an empty frame
        bar->setActive(column_ < 0);
        const float h = o.sprite->worldHeight * o.localScale.y;
        const float rowY = mgr->players[0]->myDeck->yPl;
        if (auto* a = bar->getComponent<ui::WorldAnchor>()) a->world = {at.x, rowY - h / 2 - kBarBelow};
    }
}

KeyboardPlay* buildKeyboardPlay(Scene& scene, MgrGame* mgr) {
    using namespace ui;
    Assets& assets = scene.engine().assets();
    GameObject* holder = scene.create("KeyboardPlay");
    KeyboardPlay* k = holder->addComponent<KeyboardPlay>();
    k->mgr = mgr;

    GameObject* marker = scene.create("focusCarta", holder);
    marker->sprite = assets.load("Png/evidenza", 0);
    marker->color = kFocusTint;
    GameObject* bar = element(scene, "focusBar", holder, centred({0, 0}, {kBarWidth, kBarThickness}), kOrderControls);
    bar->sprite = assets.load("Png/pannelli", art::PIECE_CHOSEN);
    bar->color = kFocusBar;
    bar->addComponent<WorldAnchor>(Vec2{0, 0});
    marker->setActive(false);
    bar->setActive(false);
    k->marker = marker;
    k->bar = bar;

    GameObject* p = element(scene, "PanelTasti", nullptr, centred({0, 0}, {760, 600}), kOrderPanel + 1);
    p->sprite = assets.load("Png/pannelli", art::PIECE_PANEL);
    veil(scene, "PanelTastiVeil", p, kOrderPanelVeil);
    GameObject* under = element(scene, "PanelTastiFondo", p, centred({0, 0}, {760, 600}), kOrderPanel);
    under->sprite = p->sprite;
    const int order = kOrderPanel + 2;
    label(scene, "PanelTastiTitolo", p, centred({0, 254}, {600, 50}), tr("Giocare con la tastiera"), 32, kGold, true,
          order);
    for (size_t i = 0; i < kKeys.size(); ++i) {
        const float y = 194.0f - 23.5f * float(i);
        label(scene, "tasto" + std::to_string(i), p, centred({-215, y}, {190, 28}), tr(kKeys[i][0]), 20, kGold, true, order,
              1);
        label(scene, "azione" + std::to_string(i), p, centred({125, y}, {450, 28}), tr(kKeys[i][1]), 19, kCream, false,
              order, -1);
    }
    textButton(scene, "BtnChiudiTasti", p, centred({0, -250}, {220, 54}), tr("Chiudi"), 24, order,
               [p] { p->setActive(false); });
    p->setActive(false);
    k->keysPanel = p;
    return k;
}
