#include "play/Rules.hpp"

#include "rules/Scala40.hpp"

namespace play {

CardList pointersTo(std::vector<CardRecord>& cs) {
    CardList out;
    out.reserve(cs.size());
    for (CardRecord& c : cs) out.push_back(&c);
    return out;
}

namespace {

// A joker on the table always stands for a card its own column does not hold: a run may keep a laid
// joker it no longer needs beside the very card it stood for, which the meld check lets by.
bool jokerStandsForAbsentCard(const CardList& cs) {
    for (const CardRecord* j : cs) {
        if (j->valore != CardRecord::VAL_JOLLY || j->valoreOrd < 1) continue;
        const int value = j->valoreOrd == 14 ? 1 : j->valoreOrd;
        for (const CardRecord* c : cs)
            if (c->valore == value && c->seme == j->mySemeOrder) return false;
    }
    return true;
}

}  // namespace

bool chkAppoggio(const CardList& cs) {
    if (cs.size() > size_t(kMaxColumn)) return false;
    return Scala40::chkCombinaziona(cs) > 0 && jokerStandsForAbsentCard(cs);
}

bool columnHolds(const Column& col) {
    std::vector<CardRecord> copies = col;
    CardList list = pointersTo(copies);
    Scala40::sortListByValore(list);
    return chkAppoggio(list);
}

bool chkJollyExchange(const Column& col, size_t jokerIndex, const CardRecord& c) {
    std::vector<CardRecord> copies;
    copies.reserve(col.size());
    for (size_t k = 0; k < col.size(); ++k)
        if (k != jokerIndex) copies.push_back(col[k]);
    copies.push_back(c);
    if (copies.size() > size_t(kMaxColumn)) return false;
    CardList list = pointersTo(copies);
    Scala40::sortListByValore(list);
    return Scala40::chkCombinaziona(list) > 0;
}

int jokerFreedBy(Column& col, CardRecord& c) {
    const int idx = Scala40::chkGetJolly(pointersTo(col), &c);
    if (idx == -1 || !chkJollyExchange(col, size_t(idx), c)) return -1;
    return idx;
}

}  // namespace play
