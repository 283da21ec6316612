#include "ui/HandsShown.hpp"
#include "platform/I18n.hpp"

#include <string>

#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "game/Durations.hpp"
#include "game/MgrGame.hpp"
#include "platform/Assets.hpp"
#include "platform/Canvas.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "play/Match.hpp"
#include "players/Giocatore.hpp"
#include "ui/MgrMessage.hpp"
#include "ui/Widgets.hpp"

namespace handsShown {

int handPoints(const std::vector<Card*>& hand) {
    int sum = 0;
    for (const Card* c : hand) sum += play::cardPoints(*c);
    return sum;
}

}  // namespace handsShown

namespace {

// the label's size, and its gap from the hand's far end, in canvas units
constexpr Vec2 kLabelSize{132, 36};
constexpr float kGap = 12;
// how far the label may lie over the edge of north's last card to clear east's plate
constexpr float kMaxOverCard = 14;

}  // namespace

void HandsShown::show(int winner) {
    if (!mgr) return;
    // self-play deals the person's seat face down like the others: the end shows it too (the panel
    // counts its points)
    if (Giocatore* own = mgr->players[0])
        for (Card* c : own->myDeck->myDeck) c->setVisible(true);
    for (int seat = 1; seat < 4; ++seat) {
        Giocatore* g = mgr->players[size_t(seat)];
        GameObject* l = size_t(seat) < labels.size() ? labels[size_t(seat)] : nullptr;
        // a seat that has just gone out of a match still shows what put it out
        const bool plays = play::inPlay(seat, mgr->numeroPl);
        if (!g || !l || !plays || g->myDeck->myDeck.empty()) continue;
        const std::vector<Card*>& hand = g->myDeck->myDeck;
        for (Card* c : hand) c->setVisible(true);
        // by the hand's far end: right of north's row, under west's and east's columns
        const GameObject& far = *hand.back()->myObj;
        const Vec3 last = far.worldPosition();
        const float hw = far.sprite ? far.sprite->worldWidth / 2 : 0.67f;
        const Vec2 at = seat == 2 ? Vec2{last.x + hw, last.y} : Vec2{last.x, last.y - hw};
        if (auto* a = l->getComponent<ui::WorldAnchor>()) a->world = at;
        if (l->ui) l->ui->offset = seat == 2 ? Vec2{kLabelSize.x / 2 + kGap, 0} : Vec2{0, -kLabelSize.y / 2 - kGap};
        if (seat == 2) {
            const float hh = far.sprite ? far.sprite->worldHeight / 2 : 0.9f;
            clearOfEastsPlate(*l, Vec2{last.x, last.y - hh});
        }
        const int points = handsShown::handPoints(hand);
        if (l->text) l->text->text = points == 1 ? tr("1 punto") : trf("{0} punti", points);
        l->setActive(true);
        shownCount_[size_t(seat)] = int(hand.size());
    }
    gameObject()->scene().startTask(gameObject(), panelAfterPause(winner));
}

// North's label, right of its row, may reach the plate that stands above east's column at the
// window's top right: it draws back left, over the gap and at most the edge of the row's last card,
// or, for a longer row, goes under the row's last card (below: the point under that card).
void HandsShown::clearOfEastsPlate(GameObject& label, Vec2 below) {
    GameObject* east = gameObject()->scene().find("Posto3");
    auto* a = label.getComponent<ui::WorldAnchor>();
    if (!east || !east->ui || !east->activeInHierarchy() || !label.ui || !a) return;
    const Canvas& canvas = engine().canvas();
    a->place();
    const Canvas::Rect l = canvas.place(*label.ui), p = canvas.place(*east->ui);
    const bool apart = l.x + l.w <= p.x || p.x + p.w <= l.x || l.y + l.h <= p.y || p.y + p.h <= l.y;
    if (apart) return;
    const float back = (l.x + l.w - p.x) / canvas.scale() + 4;
    if (back <= kGap + kMaxOverCard) {
        label.ui->offset.x -= back;
        return;
    }
    a->world = below;
    label.ui->offset = {0, -kLabelSize.y / 2 - kGap};
}

Task HandsShown::panelAfterPause(int winner) {
    co_await pause(durations::HANDS_SHOWN_BEFORE_PANEL);
    if (mgr && mgr->mgrMessage) mgr->mgrMessage->displayStatistics(winner, 0, 0, mgr->numeroPl);
}

std::string HandsShown::labelText(int seat) const {
    if (seat < 0 || size_t(seat) >= labels.size() || !labels[size_t(seat)]) return "";
    const GameObject* l = labels[size_t(seat)];
    return l->activeInHierarchy() && l->text ? l->text->text : "";
}

void HandsShown::update(float, float) {
    // a label goes with the hand it counts: the next deal clears the hands first
    for (int seat = 1; seat < 4 && mgr; ++seat) {
        GameObject* l = size_t(seat) < labels.size() ? labels[size_t(seat)] : nullptr;
        if (!l || !l->activeInHierarchy()) continue;
        if (int(mgr->players[size_t(seat)]->myDeck->myDeck.size()) != shownCount_[size_t(seat)]) {
            l->setActive(false);
            shownCount_[size_t(seat)] = -1;
        }
    }
}

void showHandsThenPanel(MgrGame& m, int winner) {
    GameObject* o = m.gameObject()->scene().find("ManiScoperte");
    HandsShown* h = o ? o->getComponent<HandsShown>() : nullptr;
    if (h) h->show(winner);
    else if (m.mgrMessage) m.mgrMessage->displayStatistics(winner, 0, 0, m.numeroPl);
}

HandsShown* buildHandsShown(Scene& scene, MgrGame* mgr) {
    GameObject* holder = scene.create("ManiScoperte");
    HandsShown* h = holder->addComponent<HandsShown>();
    h->mgr = mgr;
    h->labels.assign(4, nullptr);
    for (int seat = 1; seat < 4; ++seat) {
        GameObject* l = ui::label(scene, "lblPuntiMano" + std::to_string(seat), nullptr,
                                  ui::centred({0, 0}, kLabelSize), "", 18, ui::kGold, true, ui::kOrderControls);
        l->sprite = scene.engine().assets().load("Png/bottoni", 0);
        l->addComponent<ui::WorldAnchor>(Vec2{0, 0});
        l->setActive(false);
        h->labels[size_t(seat)] = l;
    }
    return h;
}
