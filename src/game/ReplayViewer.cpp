/*
 * Steps through the positions of a replayed record and captions each one. A key press becomes a
 * target index, show clamps it, has MgrGame lay out that position from scratch and then renews the
 * label. Position 0 is the deal and position i is the table after record line i - 1, a shift that
 * caption depends on. buildReplayScene replays the whole record up front, so moving back costs the
 * same as moving forward.
 */
#include "game/ReplayViewer.hpp"
#include "platform/I18n.hpp"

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

// Marked for translation here and translated by tr in caption; the order is that of the seat
// numbers.
const char* const kSeatNames[4] = {N_("Sud"), N_("Ovest"), N_("Nord"), N_("Est")};

// Each card brings its own leading space, which is why the texts below have none before the cards.
std::string cardsOf(const play::Move& m) {
    std::string out;
    for (int code : m.cards) out += " " + cardToken(play::recordOf(code));
    return out;
}

// a move as the person reads it, with the seat's name
std::string said(const std::string& seat, const play::Move& m) {
    switch (m.kind) {
    case play::MoveKind::Draw: return trf("{0} pesca dal mazzo", seat);
    case play::MoveKind::Take: return trf("{0} prende dal pozzo", seat);
    case play::MoveKind::Lay: return trf("{0} cala{1}", seat, cardsOf(m));
    // Columns count from 0 in the record and from 1 on screen: column 0 reads as combination 1.
    case play::MoveKind::LayOff: return trf("{0} attacca{1} alla combinazione {2}", seat, cardsOf(m), m.column + 1);
    case play::MoveKind::Exchange:
        return trf("{0} prende il jolly della combinazione {1} con{2}", seat, m.column + 1, cardsOf(m));
    case play::MoveKind::Throw: return trf("{0} scarta{1}", seat, cardsOf(m));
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
    // index_ starts at -1, so this first call gets past the test for an unchanged index.
    show(0);
}

void ReplayViewer::onKey(const KeyPress& k) {
    if (k.is(KeyPress::Right) || k.is(' ')) show(index_ + 1);
    else if (k.is(KeyPress::Left)) show(index_ - 1);
    else if (k.is(KeyPress::Up)) show(0);
    else if (k.is(KeyPress::Down)) show(count() - 1);
}

void ReplayViewer::show(int index) {
    // Left on the deal or Right on the last position ends on the same index and lays nothing anew.
    // The clamp needs at least one position, or its upper bound would be -1.
    index = std::clamp(index, 0, count() - 1);
    if (index == index_) return;
    index_ = index;
    mgr_.showPosition(replay_.positions[size_t(index)]);
    if (label_ && label_->text) label_->text->text = caption();
}

std::string ReplayViewer::caption() const {
    if (index_ == 0)
        return trf("Partita n. {0} \u2014 la distribuzione (\u2192 mossa dopo, \u2190 mossa prima)", record_.dealNumber);
    const play::RecordLine& l = record_.lines[size_t(index_ - 1)];
    const std::string seat = tr(kSeatNames[l.seat]);
    std::string text = trf("Partita n. {0} \u2014 mossa {1} di {2}: {3}", record_.dealNumber, index_, count() - 1,
                           l.undo ? trf("{0} annulla", seat) : said(seat, l.move));
    // A replay that broke off ends at the last position it reached, and the caption says so there.
    if (index_ == count() - 1 && !replay_.error.empty()) text = trf("{0} (la registrazione si ferma qui)", text);
    return text;
}

void buildReplayScene(Scene& scene, const play::GameRecord& record) {
    buildGameSceneWithoutDeal(scene);
    GameObject* o = scene.find("MgrGame");
    MgrGame* mgr = o ? o->getComponent<MgrGame>() : nullptr;
    if (!mgr) return;
    scene.create("ReplayViewer")->addComponent<ReplayViewer>(*mgr, record, play::replay(record));
}
