/*
 * Looks for a way to empty a seat's hand in one turn, by a depth-first search that tries each move
 * on a copy of the position and lets apply judge it. mightClose is the cheap test beforehand: it
 * looks at each card by itself, with widenByChains adding cards that fit only after others.
 * closingTurn runs the search proper and returns its moves in playing order. The caller's position
 * is left unchanged throughout.
 */
#include "play/Closing.hpp"

#include <algorithm>
#include <bitset>
#include <cstdint>

#include "play/CardCodes.hpp"
#include "play/Computer.hpp"
#include "play/HandShape.hpp"

namespace play::closing {

namespace {

bool isJoker(int code) { return valueOf(code) == CardRecord::VAL_JOLLY; }

// The seat's own copy of the position, as if its turn had begun opened: lay-offs may be tried on it.
Position asOpened(const Position& p, int seat) {
    // Setting current lets the trial run for a seat that is not in turn, and clearing over and
    // takenFromPile keeps the state of the real turn out of it.
    Position t = p;
    t.current = seat;
    t.over = false;
    SeatState& me = t.seats[size_t(seat)];
    me.opened = me.drawn = true;
    me.takenFromPile = 0;
    return t;
}

// The melds of the hand as plays, the first copies of each kind.
std::vector<Move> meldPlays(const std::vector<int>& codes) {
    shape::HandWorth w(codes, shape::KindCounts{}, true, std::vector<bool>(codes.size(), false));
    std::vector<Move> out;
    for (const shape::Meld& m : w.melds()) {
        // Bit i of the mask stands for codes[i], so the hand must stay within the 32 bits of the
        // shift below; an empty mask gives no play.
        const std::uint32_t cards = w.place(m, w.all());
        if (!cards) continue;
        Move lay{MoveKind::Lay, -1, {}};
        for (size_t i = 0; i < codes.size(); ++i)
            if (cards & (1u << i)) lay.cards.push_back(codes[i]);
        out.push_back(std::move(lay));
    }
    return out;
}

class Search {
public:
    Search(int seat, int maxNodes) : seat_(seat), maxNodes_(maxNodes) {}

    // path: filled in from the end as the search comes back up
    bool from(const Position& p, std::vector<Move>& path) {
        const SeatState& me = p.seats[size_t(seat_)];
        // The last card has to be thrown, so an empty hand is a dead end, and the throw counts
        // only if it ends the game with this seat as winner.
        if (me.hand.size() <= 1) {
            if (me.hand.empty()) return false;
            const Move m{MoveKind::Throw, -1, {codeOf(me.hand[0])}};
            Position t = p;
            if (!apply(t, m).ok() || !t.over || t.winner != seat_) return false;
            path.push_back(m);
            return true;
        }
        // The count runs over the whole search, not per branch, and running out looks the same to
        // the caller as finding no closing turn. Positions with one card left are handled above
        // and cost nothing.
        if (++nodes_ > maxNodes_) return false;
        const std::uint64_t key = keyOf(p);
        // A key already listed belongs to a position that has failed or is still being searched,
        // since a success returns at once; trying it again would only use up nodes.
        if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) return false;
        seen_.push_back(key);
        const std::vector<int> codes = codesOf(me.hand);
        for (const Move& lay : meldPlays(codes))
            if (step(p, lay, path)) return true;
        for (int c : codes) {
            const CardRecord card = recordOf(c);
            for (size_t col = 0; col < p.table.size(); ++col) {
                // the rules' own test on the column alone, before a copy of the whole position
                const std::vector<Column> one{p.table[col]};
                // With a one-column table the helpers can answer only 0 or -1, so 0 means that
                // this very column takes the card; col remains the index in the real table.
                if (computer::firstFittingColumn(one, card) == 0 && step(p, Move{MoveKind::LayOff, int(col), {c}}, path))
                    return true;
                if (computer::firstJokerColumn(one, card) == 0 && step(p, Move{MoveKind::Exchange, int(col), {c}}, path))
                    return true;
            }
        }
        return false;
    }

private:
    // The move is added only after the rest of the turn has succeeded, so path grows backwards: a
    // meld, a lay-off and a throw arrive as throw, lay-off, meld. A failed branch leaves path
    // untouched.
    bool step(const Position& p, const Move& m, std::vector<Move>& path) {
        Position t = p;
        if (!apply(t, m).ok() || !from(t, path)) return false;
        path.push_back(m);
        return true;
    }

    // the hand as a set of cards and the table column by column: one position however it was reached
    std::uint64_t keyOf(const Position& p) const {
        std::vector<int> hand = codesOf(p.seats[size_t(seat_)].hand);
        // Sorting makes the order of the hand irrelevant, so the same cards reached by different
        // moves share a key.
        std::sort(hand.begin(), hand.end());
        std::uint64_t x = 14695981039346656037ull;
        auto mix = [&](std::uint64_t v) { x = (x ^ v) * 1099511628211ull; };
        for (int c : hand) mix(std::uint64_t(c));
        for (const Column& col : p.table) {
            // 1000 lies above the card codes and marks where a column starts; without it the same
            // cards split differently between two columns would give the same key.
            mix(1000);
            for (const CardRecord& c : col) mix(std::uint64_t(codeOf(c)));
        }
        return x;
    }

    int seat_;
    int maxNodes_;
    int nodes_ = 0;
    std::vector<std::uint64_t> seen_;
};

}  // namespace

bool fitsTable(const std::vector<Column>& table, const CardRecord& c) {
    return computer::firstFittingColumn(table, c) >= 0 || computer::firstJokerColumn(table, c) >= 0;
}

// fits must hold one entry per card of the hand, in hand order. Lay-offs pile up on the single
// copy t, so later cards are tested against the grown table. With an 8 that fits and a 9 that does
// not, laying off the 8 may turn the 9's entry true, and another pass then tries the 9 itself.
// Entries only go from false to true, so the passes come to an end.
void widenByChains(const Position& p, int seat, std::vector<bool>& fits) {
    if (p.table.empty()) return;
    const std::vector<CardRecord>& hand = p.seats[size_t(seat)].hand;
    Position t = asOpened(p, seat);
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < hand.size(); ++i) {
            // Jokers are not laid off here; mightClose tries the hand's joker separately, column
            // by column.
            if (!fits[i] || isJoker(codeOf(hand[i]))) continue;
            const int col = computer::firstFittingColumn(t.table, hand[i]);
            if (col < 0 || !apply(t, Move{MoveKind::LayOff, col, {codeOf(hand[i])}}).ok()) continue;
            for (size_t j = 0; j < hand.size(); ++j)
                if (!fits[j] && fitsTable(t.table, hand[j])) fits[j] = again = true;
        }
    }
}

bool mightClose(const Position& p, int seat) {
    const std::vector<CardRecord>& hand = p.seats[size_t(seat)].hand;
    const std::vector<int> codes = codesOf(hand);
    int joker = 0, jokers = 0;
    for (int c : codes) {
        if (isJoker(c))
            joker = c, ++jokers;
        else if (computer::firstJokerColumn(p.table, recordOf(c)) >= 0)
            ++jokers;  // one more to come from the table
    }
    // Beyond this point the hand has no joker, or exactly one whose code is in joker, and no card
    // frees a joker from the table.
    if (jokers > 1 || (jokers == 1 && !joker)) return true;  // too many ways for a quick look
    shape::HandWorth w(codes, shape::KindCounts{}, true, std::vector<bool>(codes.size(), false));
    // The melds may compete for the same cards, yet each kind in one of them is marked. A true
    // result therefore means only that the search is worth running.
    std::bitset<shape::kKinds> inMeld;
    for (const shape::Meld& m : w.melds())
        for (int k : m.kinds) inMeld.set(size_t(k));
    std::vector<bool> fits;
    for (const CardRecord& c : hand) fits.push_back(fitsTable(p.table, c));
    widenByChains(p, seat, fits);
    int lone = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] == joker || fits[i] || inMeld.test(size_t(shape::kindOf(codes[i])))) continue;
        bool follows = false;
        // Each column gets a fresh copy, so the joker is tried in one place at a time before
        // asking whether this card fits next to it.
        for (size_t col = 0; joker && !follows && col < p.table.size(); ++col) {
            Position t = asOpened(p, seat);
            follows = apply(t, Move{MoveKind::LayOff, int(col), {joker}}).ok() && fitsTable(t.table, hand[i]);
        }
        // One card without a place is allowed because it can be the throw; a second one rules the
        // turn out.
        if (!follows && ++lone > 1) return false;
    }
    return true;
}

std::optional<std::vector<Move>> closingTurn(const Position& p, int seat, int maxNodes) {
    if (p.over || p.current != seat || !p.seats[size_t(seat)].opened || !p.seats[size_t(seat)].drawn) return std::nullopt;
    std::vector<Move> path;
    Search search(seat, maxNodes);
    if (!search.from(p, path)) return std::nullopt;
    // The search hands back the throw first; reversed, the moves can be played from the front.
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace play::closing
