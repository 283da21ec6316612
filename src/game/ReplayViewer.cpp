#include "game/ReplayViewer.hpp"

#include <algorithm>

#include "card/CardToken.hpp"
#include "game/GameScene.hpp"
#include "play/CardCodes.hpp"
#include "game/MgrGame.hpp"
#include "platform/GameObject.hpp"
#include "platform/Keys.hpp"
#include "platform/Scene.hpp"
#include "ui/Widgets.hpp"

namespace {

const char* const kSeatNames[4] = {"Sud", "Ovest", "Nord", "Est"};

std::string cardsOf(const play::Move& m) {
    std::string out;
    for (int code : m.cards) out += " " + cardToken(play::recordOf(code));
    return out;
}

// a move as the person reads it
std::string said(const play::Move& m) {
    switch (m.kind) {
    case play::MoveKind::Draw: return "pesca dal mazzo";
    case play::MoveKind::Take: return "prende dal pozzo";
    case play::MoveKind::Lay: return "cala" + cardsOf(m);
    case play::MoveKind::LayOff: return "attacca" + cardsOf(m) + " alla combinazione " + std::to_string(m.column + 1);
    case play::MoveKind::Exchange: return "prende il jolly della combinazione " + std::to_string(m.column + 1) + " con" + cardsOf(m);
    case play::MoveKind::Throw: return "scarta" + cardsOf(m);
    }
    return "";
}

}  // namespace

ReplayViewer::ReplayViewer(MgrGame& mgr, play::GameRecord record, play::Replay replay)
    : mgr_(mgr), record_(std::move(record)), replay_(std::move(replay)) {}

void ReplayViewer::start() {
    // on the free felt between the table's melds and the person's row
    label_ = ui::label(gameObject()->scene(), "lblReplay", nullptr, UiRect{{0.5f, 0}, {0.5f, 0}, {-120, 205}, {900, 34}},
                       "", 22, ui::kCream, true, ui::kOrderControls, 0);
    show(0);
}

void ReplayViewer::onKey(const KeyPress& k) {
    if (k.is(KeyPress::Right) || k.is(' ')) show(index_ + 1);
    else if (k.is(KeyPress::Left)) show(index_ - 1);
    else if (k.is(KeyPress::Up)) show(0);
    else if (k.is(KeyPress::Down)) show(count() - 1);
}

void ReplayViewer::show(int index) {
    index = std::clamp(index, 0, count() - 1);
    if (index == index_) return;
    index_ = index;
    mgr_.showPosition(replay_.positions[size_t(index)]);
    if (label_ && label_->text) label_->text->text = caption();
}

std::string ReplayViewer::caption() const {
    const std::string where = "Partita n. " + std::to_string(record_.dealNumber) + " \u2014 ";
    if (index_ == 0) return where + "la distribuzione (\u2192 mossa dopo, \u2190 mossa prima)";
    const play::RecordLine& l = record_.lines[size_t(index_ - 1)];
    std::string text = where + "mossa " + std::to_string(index_) + " di " + std::to_string(count() - 1) + ": " +
                       kSeatNames[l.seat] + " " + (l.undo ? std::string("annulla") : said(l.move));
    if (index_ == count() - 1 && !replay_.error.empty()) text += " (la registrazione si ferma qui)";
    return text;
}

void buildReplayScene(Scene& scene, const play::GameRecord& record) {
    buildGameSceneWithoutDeal(scene);
    GameObject* o = scene.find("MgrGame");
    MgrGame* mgr = o ? o->getComponent<MgrGame>() : nullptr;
    if (!mgr) return;
    scene.create("ReplayViewer")->addComponent<ReplayViewer>(*mgr, record, play::replay(record));
}
