// The lay-off press's judgement: which selected card takes a column's joker, what the column becomes,
// and whether the cards left lay off. The person's press, the computer's moves and the opening
// assistant all ask these, so that what the assistant promises is what a press does.

#include <algorithm>

#include "card/Card.hpp"
#include "game/MgrGame.hpp"
#include "rules/Scala40.hpp"

namespace {

constexpr int kMaxMeld = 13;
constexpr int kAceHigh = 14;  // what an ace above the king stands for

bool holds(const std::vector<const CardRecord*>& list, const CardRecord* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

bool MgrGame::chkAppoggio(const CardList& combined) {
    if (int(combined.size()) > kMaxMeld) return false;
    return Scala40::chkCombinaziona(combined) > 0 && !jokerRepeatsACard(combined);
}

bool MgrGame::chkAppoggio(const std::vector<Card*>& combined) {
    return chkAppoggio(CardList(combined.begin(), combined.end()));
}

bool MgrGame::jokerRepeatsACard(const CardList& list) {
    for (const CardRecord* j : list) {
        if (j->getMyValore() != Card::VAL_JOLLY) continue;
        const int v = j->getValoreOrd(), s = j->getMySemeOrder();
        for (const CardRecord* k : list) {
            if (k->getMyValore() == Card::VAL_JOLLY || k->getMySeme() != s) continue;
            if (k->getMyValore() == v || (k->getMyValore() == 1 && v == kAceHigh)) return true;
        }
    }
    return false;
}

bool MgrGame::chkJollyExchange(const CardList& col, const CardRecord* joker, const CardRecord* c) {
    std::vector<CardRecord> copies;
    copies.reserve(col.size() + 1);
    for (const CardRecord* k : col)
        if (k != joker) copies.emplace_back(*k);
    copies.emplace_back(*c);
    CardList list;
    for (CardRecord& r : copies) list.push_back(&r);
    Scala40::sortListByValore(list);
    return chkAppoggio(list);
}

int MgrGame::jokerFreedBy(const CardList& col, CardRecord* c) {
    const int idx = Scala40::chkGetJolly(col, c);
    if (idx == -1 || !chkJollyExchange(col, col[size_t(idx)], c)) return -1;
    return idx;
}

std::pair<int, int> MgrGame::chooseExchange(const CardList& col, const CardList& sel) {
    for (size_t i = 0; i < sel.size(); ++i) {
        const int idx = jokerFreedBy(col, sel[i]);
        if (idx != -1) return {int(i), idx};
    }
    return {-1, -1};
}

CardList MgrGame::exchangedColumn(const CardList& col, int idxJolly, CardRecord* c) {
    CardList out;
    for (size_t i = 0; i < col.size(); ++i)
        if (int(i) != idxJolly) out.push_back(col[i]);
    out.push_back(c);
    // the card now stands for itself: the meld check writes what an ace counts as here
    CardList byValue = out;
    Scala40::sortListByValore(byValue);
    Scala40::chkCombinaziona(byValue);
    for (CardRecord* r : out) r->setValoreOrdFreez();
    return out;
}

bool MgrGame::keepsAThrow(const std::vector<const CardRecord*>& hand, const std::vector<const CardRecord*>& leaving,
                          const CardRecord* taken) {
    for (const CardRecord* c : hand)
        if (c != taken && !holds(leaving, c)) return true;
    return false;
}

MgrGame::AppoggioPlan MgrGame::planAppoggio(const std::vector<const CardRecord*>& column,
                                            const std::vector<const CardRecord*>& sel,
                                            const std::vector<const CardRecord*>* hand, const CardRecord* taken) {
    AppoggioPlan plan;
    if (sel.empty() || column.empty()) return plan;
    std::vector<CardRecord> colCopies, selCopies;
    colCopies.reserve(column.size());
    selCopies.reserve(sel.size());
    for (const CardRecord* c : column) colCopies.emplace_back(*c);
    for (const CardRecord* c : sel) selCopies.emplace_back(*c);
    CardList col, mine;
    for (CardRecord& r : colCopies) col.push_back(&r);
    for (CardRecord& r : selCopies) mine.push_back(&r);

    std::tie(plan.exchange, plan.joker) = chooseExchange(col, mine);
    CardList onto = col;
    std::vector<const CardRecord*> leaving = sel;
    std::vector<const CardRecord*> handNow = hand ? *hand : std::vector<const CardRecord*>{};
    if (plan.exchange >= 0) {
        onto = exchangedColumn(col, plan.joker, mine[size_t(plan.exchange)]);
        mine.erase(mine.begin() + plan.exchange);
        leaving.erase(leaving.begin() + plan.exchange);
        std::erase(handNow, sel[size_t(plan.exchange)]);
        handNow.push_back(column[size_t(plan.joker)]);  // the joker comes into the hand
        if (mine.empty()) return plan;
    }
    if (hand && !keepsAThrow(handNow, leaving, taken)) return plan;
    CardList combined = mine;
    combined.insert(combined.end(), onto.begin(), onto.end());
    Scala40::sortListByValore(combined);
    plan.layOff = chkAppoggio(combined);
    return plan;
}
