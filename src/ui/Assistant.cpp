/*
 * Judges the cards the person has selected and shows the result in a label and as glows round
 * columns of the table. On a frame, update gathers the selection, table and hand, compares them
 * with the snapshot kept from the last judgement and calls judge when something differs;
 * placeGlows follows on the same frame, changed or not, because cards glide while the lists stay
 * equal. The decisions lie in the free functions of assist, which take card records and need no
 * scene. Until the manager, its first player and the table exist, update does nothing.
 */
#include "ui/Assistant.hpp"
#include "platform/I18n.hpp"

#include <algorithm>
#include <chrono>

#include "art/Interface.hpp"
#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "game/MgrGame.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "players/Giocatore.hpp"
#include "rules/Scala40.hpp"
#include "table/MyTable.hpp"
#include "ui/Settings.hpp"
#include "ui/Widgets.hpp"

namespace assist {

namespace {

// copies to judge, and the list the rules take
struct Copies {
    // The list points into this vector, so the records are filled completely before the first
    // address is taken; growth after that, or copying the struct, would leave the list pointing at
    // the wrong memory.
    std::vector<CardRecord> records;
    CardList list;
    explicit Copies(const std::vector<const CardRecord*>& cs) {
        records.reserve(cs.size());
        for (const CardRecord* c : cs) records.push_back(*c);
        for (CardRecord& r : records) list.push_back(&r);
    }
};

// The list is copied because sorting reorders it. Its pointers still lead to the same records, so
// whatever the check writes lands on the caller's cards, which judgeSelection has already made
// copies.
int meldPoints(const Combination& meld) {
    CardList m = meld;
    Scala40::sortListByValore(m);
    return Scala40::chkCombinaziona(m);
}

}  // namespace

Verdict judgeSelection(const std::vector<const CardRecord*>& selection, bool opened) {
    Verdict v;
    if (selection.empty()) return v;
    Copies c(selection);
    // asked as after the opening, so that a split under 40 still shows its points
    const CombList melds = selection.size() < 3 ? CombList{} : Scala40::findCombinaziona(c.list, false);
    for (const Combination& m : melds) v.points += meldPoints(m);
    // A split worth no points counts as no combination, and so does a selection of fewer than
    // three cards, for which the search is skipped.
    v.forms = !melds.empty() && v.points > 0;
    if (!v.forms) {
        v.points = 0;
        v.text = tr("non forma combinazioni");
    } else if (opened) {
        v.text = trf("{0} punti", v.points);
    } else if (v.points >= Scala40::VAL_APERTURA) {
        v.text = trf("{0} punti: puoi aprire", v.points);
    } else {
        // With an opening value of 40, a selection worth 33 reads 33 points and 40 - 33 = 7
        // missing; exactly 40 already takes the branch above.
        v.text = trf("{0} punti \u2014 ne mancano {1} per aprire", v.points, Scala40::VAL_APERTURA - v.points);
    }
    return v;
}

bool fitsColumn(const std::vector<const CardRecord*>& cards, const std::vector<const CardRecord*>& column,
                const std::vector<const CardRecord*>* hand, const CardRecord* taken) {
    return MgrGame::planAppoggio(column, cards, hand, taken).changes();
}

bool fitsColumn(const CardRecord& card, const std::vector<const CardRecord*>& column) {
    return fitsColumn(std::vector<const CardRecord*>{&card}, column);
}

// The result follows the map's order, so column indexes come out ascending and without duplicates.
// placeGlows pairs them with glow objects by position in this list.
std::vector<int> layOffColumns(const std::vector<const CardRecord*>& selection,
                               const std::map<int, std::vector<Card*>>& columns,
                               const std::vector<const CardRecord*>* hand, const CardRecord* taken) {
    std::vector<int> out;
    if (selection.empty()) return out;
    for (const auto& [idx, col] : columns) {
        const std::vector<const CardRecord*> column(col.begin(), col.end());
        bool fits = false;
        // Single cards come first and the loop stops at the first that fits; the whole selection
        // is tried after they have failed. Three selected cards thus cost at most 3 + 1 = 4 plans
        // for a column.
        for (size_t i = 0; i < selection.size() && !fits; ++i) fits = fitsColumn({selection[i]}, column, hand, taken);
        if (!fits && selection.size() > 1) fits = fitsColumn(selection, column, hand, taken);
        if (fits) out.push_back(idx);
    }
    return out;
}

}  // namespace assist

// ---- the component ----

namespace {

constexpr Color kGlow{1.0f, 0.82f, 0.35f, 0.55f};
constexpr float kGlowMargin = 0.16f;  // world units of glow around a meld's cards
// One step below the first order of the table's cards, so the glow lies behind them.
constexpr int kOrderGlow = MyTable::ORDER_FIRST_CARD - 1;
constexpr float kLabelDx = 3.6f, kLabelDy = 1.75f;  // from the hand's anchor, world units

}  // namespace

std::string Assistant::text() const {
    return label && label->activeInHierarchy() && label->text ? label->text->text : "";
}

// The glow objects are hidden, not destroyed, and stay in glows_ for the next time something
// lights up.
void Assistant::clear() {
    if (label) label->setActive(false);
    glowing_.clear();
    for (GameObject* g : glows_) g->setActive(false);
}

void Assistant::update(float, float) {
    if (!mgr || !mgr->players[0] || !mgr->myTable) return;
    Giocatore* person = mgr->players[0];
    if (!settings::assistantOn(engine().prefs())) {
        clear();
        // Dropping the judgement makes the first frame after switching the assistant on again
        // judge afresh, even if no card has moved meanwhile.
        judged_ = false;
        return;
    }
    // judged again only when the selection, the opening or the table has changed
    std::vector<const Card*> sel;
    for (const Card* c : person->myDeck->myDeck)
        if (c->isSelect()) sel.push_back(c);
    std::vector<const Card*> table;
    for (const auto& [idx, col] : mgr->myTable->colAppo) {
        table.insert(table.end(), col.begin(), col.end());
        // The null marks where a column ends. Without it the columns A B | C and A | B C would
        // both read A B C, and the change would go unnoticed.
        table.push_back(nullptr);
    }
    const std::vector<const Card*> hand(person->myDeck->myDeck.begin(), person->myDeck->myDeck.end());
    // Pointers and their order are compared, not what the cards hold, so sorting the hand also
    // leads to a new judgement.
    if (!judged_ || sel != lastSelection_ || table != lastTable_ || person->aperturaOk != lastOpened_ ||
        hand != lastHand_ || mgr->takenFromPile() != lastTaken_) {
        lastSelection_ = std::move(sel);
        lastTable_ = std::move(table);
        lastHand_ = hand;
        lastTaken_ = mgr->takenFromPile();
        lastOpened_ = person->aperturaOk;
        judged_ = true;
        judge();
    }
    placeGlows();
    // a small plate above the left end of the person's row, clear of a lifted card
    if (label)
        if (auto* anchor = label->getComponent<ui::WorldAnchor>())
            anchor->world = {mgr->xPlSud + kLabelDx, mgr->yPlSud + kLabelDy};
}

// Works from the last... fields, so update must store the snapshot before calling it.
void Assistant::judge() {
    const auto t0 = std::chrono::steady_clock::now();
    const std::vector<const CardRecord*> sel(lastSelection_.begin(), lastSelection_.end());
    const assist::Verdict v = assist::judgeSelection(sel, lastOpened_);
    // the glow invites a lay-off, which the table takes only from a seat that has opened, and leaves a
    // card to throw
    const std::vector<const CardRecord*> hand(lastHand_.begin(), lastHand_.end());
    // Before the opening the list stays empty, and placeGlows then hides whatever was lit.
    glowing_ = lastOpened_ ? assist::layOffColumns(sel, mgr->myTable->colAppo, &hand, mgr->takenFromPile())
                           : std::vector<int>{};
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    worstMicros_ = std::max(worstMicros_, us);

    if (label) {
        label->setActive(!v.text.empty());
        if (label->text) {
            label->text->text = v.text;
            // Gold means the selection can be used now: 33 points show cream before the opening
            // and gold after it.
            label->text->color = v.forms && (lastOpened_ || v.points >= Scala40::VAL_APERTURA) ? ui::kGold : ui::kCream;
        }
    }
}

void Assistant::placeGlows() {
    Scene& scene = gameObject()->scene();
    // The pool grows to the largest number of columns lit at once and is reused from then on.
    while (glows_.size() < glowing_.size()) {
        GameObject* g = scene.create("glowAppoggio", gameObject());
        g->sprite = engine().assets().load("Png/evidenza", 0);
        g->sortingOrder = kOrderGlow;
        g->color = kGlow;
        glows_.push_back(g);
    }
    for (size_t i = 0; i < glows_.size(); ++i) {
        GameObject* g = glows_[i];
        // Glow i belongs to glowing_[i]; surplus glows get the end iterator and are hidden below.
        // The column is looked up again because it may have gone since the judgement.
        auto it = i < glowing_.size() ? mgr->myTable->colAppo.find(glowing_[i]) : mgr->myTable->colAppo.end();
        if (it == mgr->myTable->colAppo.end() || it->second.empty() || !g->sprite) {
            g->setActive(false);
            continue;
        }
        // around the column's cards as they lie now: they glide in and the table closes up
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const Card* c : it->second) {
            const Vec3 p = c->myObj->worldPosition();
            const float hw = c->myObj->sprite ? c->myObj->sprite->worldWidth / 2 : 0.67f;
            const float hh = c->myObj->sprite ? c->myObj->sprite->worldHeight / 2 : 0.92f;
            x0 = std::min(x0, p.x - hw), x1 = std::max(x1, p.x + hw);
            y0 = std::min(y0, p.y - hh), y1 = std::max(y1, p.y + hh);
        }
        g->setActive(true);
        // A world position is stored as a local one, which holds while the parent object stays
        // unmoved and unscaled at the origin.
        g->localPosition = {(x0 + x1) / 2, (y0 + y1) / 2, -1};
        // Cards spanning 4 units with a sprite 2 units wide give (4 + 0.32) / 2 = 2.16.
        g->localScale = {(x1 - x0 + 2 * kGlowMargin) / g->sprite->worldWidth,
                         (y1 - y0 + 2 * kGlowMargin) / g->sprite->worldHeight, 1};
    }
}

Assistant* buildAssistant(Scene& scene, MgrGame* mgr) {
    GameObject* holder = scene.create("Assistente");
    Assistant* a = holder->addComponent<Assistant>();
    a->mgr = mgr;
    GameObject* plate = ui::label(scene, "lblAssistente", nullptr, ui::centred({0, 0}, {430, 38}), "", 19, ui::kCream,
                                  true, ui::kOrderControls);
    plate->sprite = scene.engine().assets().load("Png/bottoni", 0);
    // The position is a placeholder; update writes the real one from the seat's coordinates.
    plate->addComponent<ui::WorldAnchor>(Vec2{0, 0});
    plate->setActive(false);
    a->label = plate;
    return a;
}
