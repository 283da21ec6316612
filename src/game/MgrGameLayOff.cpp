// The lay-off press's judgement for the opening assistant: what a press on a column would do with
// the selected cards, asked of the game in play's own moves on a copy, in the press's order (the
// first selected card that frees the column's joker takes it, then the others lay off onto the column
// as the exchange leaves it). So what the assistant promises is what a press does.

#include <algorithm>

#include "card/Card.hpp"
#include "game/MgrGame.hpp"
#include "play/CardCodes.hpp"
#include "play/Rules.hpp"

namespace {

int codeOfRecord(const CardRecord* c) { return play::codeOf(*c); }

}  // namespace

bool MgrGame::chkJollyExchange(const CardList& col, const CardRecord* joker, const CardRecord* c) {
    play::Column copies;
    size_t jokerIndex = col.size();
    for (size_t k = 0; k < col.size(); ++k) {
        copies.push_back(*col[k]);
        if (col[k] == joker) jokerIndex = k;
    }
    return jokerIndex < col.size() && play::chkJollyExchange(copies, jokerIndex, *c);
}

int MgrGame::jokerFreedBy(const CardList& col, CardRecord* c) {
    play::Column copies;
    for (const CardRecord* k : col) copies.push_back(*k);
    return play::jokerFreedBy(copies, *c);
}

bool MgrGame::keepsAThrow(const std::vector<const CardRecord*>& hand, const std::vector<const CardRecord*>& leaving,
                          const CardRecord* taken) {
    for (const CardRecord* c : hand)
        if (c != taken && std::find(leaving.begin(), leaving.end(), c) == leaving.end()) return true;
    return false;
}

MgrGame::AppoggioPlan MgrGame::planAppoggio(const std::vector<const CardRecord*>& column,
                                            const std::vector<const CardRecord*>& sel,
                                            const std::vector<const CardRecord*>* hand, const CardRecord* taken) {
    AppoggioPlan plan;
    if (sel.empty() || column.empty()) return plan;
    // a position of the seat's own: the column alone on the table, the hand (or the selection and a
    // card besides, when the hand is not given), opened and drawn
    play::Position p;
    p.players = 2;
    p.current = 0;
    play::SeatState& me = p.seats[0];
    me.opened = me.drawn = true;
    play::Column col;
    for (const CardRecord* c : column) col.push_back(*c);
    p.table.push_back(col);
    std::vector<int> used;
    for (const CardRecord* c : hand ? *hand : sel) {
        me.hand.push_back(*c);
        used.push_back(codeOfRecord(c));
    }
    for (const CardRecord* c : column) used.push_back(codeOfRecord(c));
    if (!hand)
        for (int code = 1; code <= play::kNumCards; ++code)
            if (std::find(used.begin(), used.end(), code) == used.end()) {
                me.hand.push_back(play::recordOf(code));
                break;
            }
    if (taken) me.takenFromPile = codeOfRecord(taken);

    std::vector<int> rest;
    for (const CardRecord* c : sel) rest.push_back(codeOfRecord(c));
    for (size_t i = 0; i < sel.size(); ++i) {
        const int idx = play::exchangeIndex(p, 0, rest[i]);
        if (idx < 0) continue;
        if (!play::apply(p, play::Move{play::MoveKind::Exchange, 0, {rest[i]}}).ok()) continue;
        plan.exchange = int(i);
        plan.joker = idx;
        rest.erase(rest.begin() + long(i));
        break;
    }
    if (!rest.empty()) plan.layOff = play::apply(p, play::Move{play::MoveKind::LayOff, 0, rest}).ok();
    return plan;
}
