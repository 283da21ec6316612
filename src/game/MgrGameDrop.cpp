// The person's drags that end on the table: a card dropped on the pile, on the table's free surface
// or on a meld asks for what a press there asks for, with the same refusals; and the warning before
// throwing a card that a meld would take.

#include <algorithm>

#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "game/MgrGame.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/I18n.hpp"
#include "platform/Input.hpp"
#include "platform/Scene.hpp"
#include "play/CardCodes.hpp"
#include "play/Story.hpp"
#include "players/Giocatore.hpp"
#include "table/MyTable.hpp"
#include "ui/Settings.hpp"

namespace {

// Above this height over the row's centre a drop has left the hand's band (a selected card stands
// Card::kSelectLift higher; the pile's lower edge is well above it).
constexpr float kRowBand = 1.5f;

}  // namespace

MgrGame::Drop MgrGame::dropTargetAt(const Card* dragged, Vec2 screen) const {
    Drop d;
    Engine& e = engine();
    Scene& scene = gameObject()->scene();
    // what lies under the dragged card, as a click there would find it
    GameObject* self = dragged ? dragged->myObj : nullptr;
    const bool was = self && self->pressable;
    if (self) self->pressable = false;
    GameObject* hit = Input::hitTest(scene, e.camera(), e.canvas(), screen);
    if (self) self->pressable = was;
    if (!hit) return d;
    if (const Card* c = hit->getComponent<Card>()) {
        if (c->discard) d.target = DropTarget::Pile;
        else if (c->myIdxColApp >= 0) d.target = DropTarget::Column, d.column = c->myIdxColApp;
        return d;
    }
    const Vec3 w = e.camera().screenToWorld({screen.x, screen.y, 0});
    if (myTable && hit == myTable->myObj && w.y > yPlSud + kRowBand) d.target = DropTarget::Table;
    return d;
}

bool MgrGame::dropHandCard(Card* c, Vec2 screen) {
    Giocatore* person = players[0];
    if (!c || !person || !person->myDeck) return false;
    const Drop d = dropTargetAt(c, screen);
    if (d.target == DropTarget::Row) return false;
    // the card goes back where it was taken from: a drop on the table is no new place in the row
    c->myObj->localPosition = c->dragStart;
    std::vector<Card*>& hand = person->myDeck->myDeck;
    if (!personPlays()) {
        person->reSortDeck();
        ShowWaitTurnAlert();
        return true;
    }
    const bool wasSelected = c->isSelect();
    // A throw and a lay-off concern the dragged card alone, unless it was part of the selection
    // (a lay-off then takes the whole selection, as the press does); a lay takes the selection with
    // the dragged card in it.
    auto only = [&] {
        for (Card* k : hand)
            if (k != c && k->isSelect()) k->setSelect();
        if (!c->isSelect()) c->setSelect();
    };
    switch (d.target) {
    case DropTarget::Pile:
        if (!person->pescaOK) {
            showMessage(tr("Devi prima pescare"), 300);
            break;
        }
        only();
        clickDiscardCard();
        break;
    case DropTarget::Table:
        if (!c->isSelect()) c->setSelect();
        clickTable();
        break;
    case DropTarget::Column:
        if (!wasSelected) only();
        clickAppoggio(d.column);
        break;
    case DropTarget::Row: break;
    }
    // refused: the card is lowered again unless it was chosen before the drag (an exchange under
    // way keeps it: the card is on its way to the column)
    const bool inHand = std::find(hand.begin(), hand.end(), c) != hand.end();
    if (inHand && !wasSelected && c->isSelect() && !movePending()) c->setSelect();
    if (inHand) person->reSortDeck();
    return true;
}

bool MgrGame::holdFittingThrow(int code) {
    if (!modelLive_ || model_.current != 0 || !players[0] || players[0]->automatic) return false;
    // the house rule of the kind of game chosen ("Vietato scartare una carta che attacca"), or set
    // by hand
    const PreferenceStore& prefs = engine().prefs();
    const bool forbidden = forbidFittingThrow || settings::houseRules(prefs, settings::matchMode(prefs)).noScartoCheAttacca;
    // the warning is the assistant's; the house rule holds with the assistant off too
    if (!forbidden && !settings::assistantOn(prefs)) return false;
    // the throw that closes the game is never held back, though the last card might free a joker
    if (model_.seats[0].hand.size() <= 1) return false;
    // (a seat that has not opened lays nothing off)
    if (play::columnsTaking(model_, code).empty()) return false;
    const int turn = model_.seats[0].turns;
    const bool warned = warnedCode_ == code && warnedTurn_ == turn;
    warnedCode_ = code;
    warnedTurn_ = turn;
    if (warned && !forbidden) return false;
    showMessage(tr(kFittingThrow), 470);
    return true;
}
