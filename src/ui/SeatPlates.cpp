/*
 * Keeps four plates in step with the match sheet. buildSeatPlates creates them hidden, and each
 * update reads the sheet again, then sets visibility, text, colours and world position for the
 * seats in play. Nothing is cached between updates except the plates, so a change of score, name
 * or language shows at the next one.
 */
#include "ui/SeatPlates.hpp"

#include <algorithm>

#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "game/MgrGame.hpp"
#include "players/Giocatore.hpp"
#include "platform/I18n.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "ui/SeatLabel.hpp"
#include "ui/Widgets.hpp"

namespace {

constexpr Vec2 kPlateSize{100, 30};
constexpr Color kOutTint{0.55f, 0.55f, 0.55f, 0.85f};
constexpr Color kOutText{0.70f, 0.70f, 0.68f, 1};

// Where each plate stands in the world: west and east above their columns in the top corners, north
// under west's, left of its row, south right of its row's last card (the row grows and shrinks),
// never past the table's right edge.
Vec2 plateAt(const MgrGame& m, int seat) {
    switch (seat) {
    case 0: {
        float x = m.xPlSud + 1.2f;
        const std::vector<Card*>& hand = m.players[0]->myDeck->myDeck;
        // With cards in hand the plate follows the last one: at x 7.0 it stands at 8.55, at x 8.0
        // the sum 9.55 is held to 9.1. An empty hand, or a last card without its object, leaves it
        // by the start of the row.
        if (!hand.empty() && hand.back()->myObj) x = hand.back()->myObj->worldPosition().x + 1.55f;
        return {std::min(x, 9.1f), m.yPlSud - 0.35f};
    }
    case 1: return {m.xPlOvest + 0.7f, 5.1f};
    case 2: return {m.xPlOvest + 0.7f, 4.5f};
    default: return {m.xPlEast - 0.7f, 5.1f};
    }
}

}  // namespace

void SeatPlates::update(float, float) {
    const play::MatchSheet* sheet = mgr ? mgr->matchSheet() : nullptr;
    for (int s = 0; s < 4; ++s) {
        GameObject* p = plates[size_t(s)];
        if (!p) continue;
        // No sheet hides all the plates. Past the check below mgr is not null, since the sheet
        // came from it, so plateAt may take it by reference.
        const bool shown = sheet && play::seatPlays(*sheet, s);
        if (p->activeSelf() != shown) p->setActive(shown);
        if (!shown) continue;
        const bool out = play::isOut(*sheet, s);
        const std::string text = out ? trf("{0}  fuori", seatLabel(mgr, s)) : trf("{0}  {1}", seatLabel(mgr, s), sheet->totals[size_t(s)]);
        if (p->text) {
            p->text->text = text;
            p->text->color = out ? kOutText : ui::kCream;
        }
        p->color = out ? kOutTint : Color{1, 1, 1, 1};
        if (auto* a = p->getComponent<ui::WorldAnchor>()) a->world = plateAt(*mgr, s);
    }
}

std::string SeatPlates::plateText(int seat) const {
    // The range is tested before the array is indexed, so any seat number may be asked for.
    if (seat < 0 || seat > 3 || !plates[size_t(seat)] || !plates[size_t(seat)]->activeInHierarchy()) return "";
    return plates[size_t(seat)]->text ? plates[size_t(seat)]->text->text : "";
}

SeatPlates* buildSeatPlates(Scene& scene, MgrGame* mgr) {
    GameObject* holder = scene.create("TarghettePosti");
    SeatPlates* sp = holder->addComponent<SeatPlates>();
    sp->mgr = mgr;
    for (int s = 0; s < 4; ++s) {
        GameObject* l = ui::label(scene, "targaPosto" + std::to_string(s), nullptr, ui::centred({0, 0}, kPlateSize), "",
                                  15, ui::kCream, true, ui::kOrderControls - 1);
        l->sprite = scene.engine().assets().load("Png/bottoni", 0);
        l->addComponent<ui::WorldAnchor>(Vec2{0, 0});
        // Stays hidden until an update finds the seat in play, so a single hand shows no empty
        // plates.
        l->setActive(false);
        sp->plates[size_t(s)] = l;
    }
    return sp;
}
