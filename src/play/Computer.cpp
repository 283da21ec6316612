/*
 * Builds a seat's view of a position and makes the basic choices of a computer turn from it:
 * taking the discard, melding, laying off, freeing jokers and throwing. The choices work on copies
 * of the cards, because the meld and discard routines take lists of pointers, and the results go
 * back as card codes or column indexes. throwableCard is the exception that needs the full
 * position, since it asks the rules about each throw.
 */
#include "play/Computer.hpp"

#include <algorithm>

#include "play/CardCodes.hpp"
#include "play/Rules.hpp"
#include "rules/DiscardChoice.hpp"
#include "rules/Scala40.hpp"

namespace play {

SeatView viewOf(const Position& p, int seat) {
    SeatView v;
    v.seat = seat;
    v.players = p.players;
    const SeatState& s = p.seats[size_t(seat)];
    // Hand, table, pile and the throw and take lists are pointers into p, so the view must not
    // outlive it and sees later changes to them; the counts and flags are copied and stay as they
    // were.
    v.handPtr = &s.hand;
    v.opened = s.opened;
    v.drawn = s.drawn;
    v.takenFromPile = s.takenFromPile;
    v.tablePtr = &p.table;
    v.pilePtr = &p.pile;
    for (int k = 0; k < 4; ++k) {
        const SeatState& o = p.seats[size_t(k)];
        // Of the other hands only the size goes into the view, which keeps their cards out of the
        // decisions.
        v.handCounts[size_t(k)] = int(o.hand.size());
        v.openedSeats[size_t(k)] = o.opened;
        v.thrownPtr[size_t(k)] = &o.thrown;
        v.takenPtr[size_t(k)] = &o.taken;
    }
    v.stockCount = int(p.stock.size());
    v.matchLimit = p.matchLimit;
    v.carried = p.carried;
    v.rules = p.rules;
    return v;
}

namespace computer {

namespace {

// the trial of a lay-off, on copies
bool fits(const Column& col, const CardRecord& c) {
    std::vector<CardRecord> list = col;
    list.push_back(c);
    // The pointers are taken once list is complete, because a later push_back could move the cards
    // and leave them dangling.
    CardList l = pointersTo(list);
    Scala40::sortListByValore(l);
    return chkAppoggio(l);
}

const CardRecord* inHand(const SeatView& v, int code) {
    for (const CardRecord& c : v.hand())
        if (codeOf(c) == code) return &c;
    return nullptr;
}

}  // namespace

int firstFittingColumn(const std::vector<Column>& table, const CardRecord& c) {
    for (size_t k = 0; k < table.size(); ++k)
        if (fits(table[k], c)) return int(k);
    return -1;
}

int firstJokerColumn(const std::vector<Column>& table, const CardRecord& card) {
    for (size_t k = 0; k < table.size(); ++k) {
        Column col = table[k];
        CardRecord c = card;
        // Both arguments are local copies, so whatever the trial does to them stays out of the
        // table and the hand.
        if (jokerFreedBy(col, c) != -1) return int(k);
    }
    return -1;
}

bool takesDiscard(const SeatView& v) {
    if (!v.opened || v.drawn || v.pile().empty()) return false;
    const CardRecord& top = v.pile().back();
    std::vector<CardRecord> cs = v.hand();
    cs.push_back(top);
    CardList ko;
    const CombList comb = Scala40::findCombinazionaAuto(pointersTo(cs), ko, false);
    for (const Combination& m : comb)
        for (const CardRecord* k : m)
            if (k->sameCard(top)) return true;
    if (firstFittingColumn(v.table(), top) != -1) return true;
    return firstJokerColumn(v.table(), top) != -1;
}

int exchangeColumn(const SeatView& v, int code) {
    const CardRecord* c = inHand(v, code);
    // A code that is not in the hand gives -1, the same answer as no column.
    return c ? firstJokerColumn(v.table(), *c) : -1;
}

std::vector<int> meldCards(const SeatView& v) {
    std::vector<CardRecord> cs = v.hand();
    auto search = [&](const std::vector<CardRecord>& from) {
        std::vector<CardRecord> copies = from;
        CardList ko;
        const CombList comb = Scala40::findCombinazionaAuto(pointersTo(copies), ko, !v.opened);
        std::vector<bool> chosen(copies.size(), false);
        for (const Combination& m : comb)
            for (const CardRecord* k : m) chosen[size_t(k - copies.data())] = true;
        std::vector<int> out;
        for (size_t i = 0; i < copies.size(); ++i)
            if (chosen[i]) out.push_back(codeOf(copies[i]));
        return out;
    };
    std::vector<int> out = search(cs);
    if (out.empty() || !v.takenFromPile) return out;
    // the card taken from the pile may not be thrown back: melds that leave only it are searched
    // again without it, so that they leave another card too
    for (const CardRecord& c : cs)
        if (codeOf(c) != v.takenFromPile && std::find(out.begin(), out.end(), codeOf(c)) == out.end()) return out;
    std::erase_if(cs, [&](const CardRecord& c) { return codeOf(c) == v.takenFromPile; });
    return search(cs);
}

int layOffColumn(const SeatView& v, int code) {
    const CardRecord* c = inHand(v, code);
    return c ? firstFittingColumn(v.table(), *c) : -1;
}

int throwChoice(const SeatView& v, const std::vector<int>& keptForLater) {
    std::vector<CardRecord> cs = v.hand();
    std::vector<CardRecord> good;
    for (int code : keptForLater) good.push_back(recordOf(code));
    std::vector<int> scores;
    const int i = findDiscardIndex(pointersTo(cs), pointersTo(good), &scores);
    if (i < 0) return 0;
    // Card codes start at 1, so a takenFromPile of 0 matches no card and the first choice stands.
    if (codeOf(cs[size_t(i)]) != v.takenFromPile) return codeOf(cs[size_t(i)]);
    // the card just taken cannot go back: the least worth keeping of the others
    int best = -1;
    // Lower scores go first: with scores 7, 2, 5 and the 2 just taken from the pile, the card
    // scoring 5 is thrown. On a tie the earlier card in the hand wins, and if the taken card is
    // the only one the result is 0.
    for (size_t k = 0; k < cs.size(); ++k) {
        if (codeOf(cs[k]) == v.takenFromPile) continue;
        if (best < 0 || scores[k] < scores[size_t(best)]) best = int(k);
    }
    return best < 0 ? 0 : codeOf(cs[size_t(best)]);
}

std::vector<int> wholeHandCards(const SeatView& v) {
    std::vector<CardRecord> copies = v.hand();
    CardList ko;
    // The last argument is false even though the seat has not opened, where meldCards would pass
    // true; here melds of any worth will do.
    const CombList comb = Scala40::findCombinazionaAuto(pointersTo(copies), ko, false);
    std::vector<bool> chosen(copies.size(), false);
    size_t laid = 0;
    for (const Combination& m : comb)
        for (const CardRecord* k : m) chosen[size_t(k - copies.data())] = true, ++laid;
    // Exactly one card must remain for the throw, so 13 cards need 12 in melds. Adding 1 to laid,
    // rather than taking 1 from the unsigned size, also keeps an empty hand from wrapping round.
    if (laid + 1 != copies.size()) return {};
    std::vector<int> out;
    for (size_t i = 0; i < copies.size(); ++i)
        if (chosen[i]) out.push_back(codeOf(copies[i]));
    return out;
}

int throwableCard(const Position& p) {
    if (p.current < 0) return 0;
    for (const CardRecord& c : p.seats[size_t(p.current)].hand) {
        // p is const, so the throw is only a trial; a position in the outcome means the rules
        // accepted it. The result is the first legal throw, not the best one, which is
        // throwChoice's task.
        const Outcome o = play(p, Move{MoveKind::Throw, -1, {codeOf(c)}});
        if (o.position) return codeOf(c);
    }
    return 0;
}

}  // namespace computer

}  // namespace play
