/*
 * Finds the melds a hand can make and puts numbers on any part of it: a weighted worth, the most
 * meld points, the most cards that can go down. Cards are reduced to kinds, meldsOf lists the
 * melds, and the HandWorth constructor indexes them by kind. The three searches take a bit mask of
 * hand places, try the lowest card in one role after another and recurse on what remains. Their
 * memo tables fill on demand, so an instance answers only for the hand, live counts and weights it
 * was built with.
 */
#include "play/HandShape.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>

#include "play/CardCodes.hpp"
#include "play/Rules.hpp"
#include "rules/MeldCheck.hpp"
#include "rules/Scala40.hpp"

namespace play::shape {

namespace {

// Value 12 of suit 2 becomes 2 * 13 + 11 = 37, and the two functions below undo it: 37 % 13 + 1 =
// 12, 37 / 13 = 2. Jokers must be kept out, since kind 52 would read back as value 1 of suit 4.
int kindOfCard(int value, int suit) { return suit * 13 + value - 1; }
int valueOfKind(int k) { return k % 13 + 1; }
int suitOfKind(int k) { return k / 13; }

// the points of the meld the kinds make, 0 for none, as the rules engine counts them
int judge(const std::vector<int>& kinds) {
    std::vector<CardRecord> cs;
    int jokerSuit = 5;
    for (int k : kinds)
        cs.push_back(k == kJokerKind ? CardRecord(CardRecord::VAL_JOLLY, jokerSuit++, 0)
                                     : CardRecord(valueOfKind(k), suitOfKind(k), 0));
    // Pointers are taken only once cs is complete, because a later push_back could move the
    // records.
    CardList l = pointersTo(cs);
    Scala40::sortListByValore(l);
    return chkAppoggio(l) ? Scala40::chkCombinaziona(l) : 0;
}

}  // namespace

int kindOf(int code) {
    const int v = valueOf(code);
    return v == CardRecord::VAL_JOLLY ? kJokerKind : kindOfCard(v, suitOf(code));
}

std::vector<Meld> meldsOf(const KindCounts& counts) {
    std::set<std::vector<int>> seen;
    std::vector<Meld> out;
    const bool joker = counts[kJokerKind] > 0;
    // Sorting first lets one meld reached by two routes count once: 5 and 6 of a suit with the
    // joker come up as the ranges 4..6 and 5..7, both giving the same three kinds.
    auto add = [&](std::vector<int> kinds) {
        std::sort(kinds.begin(), kinds.end());
        if (!seen.insert(kinds).second) return;
        const int points = judge(kinds);
        if (points > 0) out.push_back(Meld{std::move(kinds), points});
    };
    // sets: three or four suits of a value, or two or three with the joker
    for (int v = 1; v <= 13; ++v) {
        std::vector<int> suits;
        for (int s = 0; s < 4; ++s)
            if (counts[size_t(kindOfCard(v, s))] > 0) suits.push_back(s);
        const int n = int(suits.size());
        // Each value of pick is one choice among the suits held: with suits 0, 2 and 3, pick 5
        // (binary 101) takes suits 0 and 3, which is enough only with the joker.
        for (unsigned pick = 1; pick < (1u << n); ++pick) {
            std::vector<int> kinds;
            for (int b = 0; b < n; ++b)
                if (pick & (1u << b)) kinds.push_back(kindOfCard(v, suits[size_t(b)]));
            if (kinds.size() >= 3) add(kinds);
            if (joker && kinds.size() >= 2 && kinds.size() <= 3) {
                kinds.push_back(kJokerKind);
                add(kinds);
            }
        }
    }
    // runs: ranks a..b of a suit (14 is the ace above the king), at most one missing, filled by the joker
    for (int s = 0; s < 4; ++s) {
        auto has = [&](int r) { return counts[size_t(kindOfCard(r == 14 ? 1 : r, s))] > 0; };
        for (int a = 1; a <= 12; ++a)
            for (int b = a + 2; b <= 14 && b - a + 1 <= kMaxColumn; ++b) {
                int missing = 0;
                for (int r = a; r <= b && missing <= 1; ++r) missing += has(r) ? 0 : 1;
                if (missing > 1) break;  // longer ranges from a miss them too
                // The joker only fills a gap, so a range held in full is added without it. With 7,
                // 9 and a joker, the range 7..9 misses one rank and yields two cards plus the
                // joker.
                if (missing == 1 && !joker) continue;
                std::vector<int> kinds;
                for (int r = a; r <= b; ++r)
                    if (has(r)) kinds.push_back(kindOfCard(r == 14 ? 1 : r, s));
                if (missing == 1) kinds.push_back(kJokerKind);
                if (kinds.size() >= 3) add(kinds);
            }
    }
    return out;
}

HandWorth::HandWorth(const std::vector<int>& codes, const KindCounts& live, bool opened,
                     const std::vector<bool>& fitsTable, const Weights& w)
    : live_(live), opened_(opened), fitsTable_(fitsTable), w_(w) {
    KindCounts counts{};
    copies_.assign(kKinds, {});
    for (size_t i = 0; i < codes.size(); ++i) {
        const int k = kindOf(codes[i]);
        kinds_.push_back(k);
        // Places go in ascending order. place() relies on this to pick the lowest copy inside a
        // mask, and the searches rely on it to use up the card they branch on.
        copies_[size_t(k)].push_back(int(i));
        ++counts[size_t(k)];
    }
    fitsTable_.resize(codes.size(), false);
    // two copies of a card fit the same place once
    fitsOnce_ = fitsTable_;
    for (size_t i = 0; i < codes.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (fitsOnce_[j] && kinds_[j] == kinds_[i]) fitsOnce_[i] = false;
    counts_ = counts;
    melds_ = meldsOf(counts);
    meldsWith_.assign(kKinds, {});
    for (size_t m = 0; m < melds_.size(); ++m)
        for (int k : melds_[m].kinds) meldsWith_[size_t(k)].push_back(int(m));
}

// Either leaves the lowest card out or spends it in a meld holding its kind, then solves the
// remaining mask. place() picks the lowest copy, which is that very card, so each branch shrinks
// the mask and the recursion ends. Two melds of 30 and 24 points give 54 when disjoint, but 30
// when they need the same card.
int HandWorth::meldPoints(std::uint32_t mask) {
    if (mask == 0) return 0;
    const bool memo = size() <= 20;
    // One entry per mask, at most 2^20 = 1048576 of them; larger hands are searched without a
    // table. -1 marks a mask not yet solved, since 0 is a real answer.
    if (memo && pointsMemo_.empty()) pointsMemo_.assign(size_t(1) << size(), -1);
    if (memo && pointsMemo_[mask] >= 0) return pointsMemo_[mask];
    const int i = std::countr_zero(mask);
    int best = meldPoints(mask & ~(1u << i));
    for (int m : meldsWith_[size_t(kinds_[size_t(i)])]) {
        const std::uint32_t cards = place(melds_[size_t(m)], mask);
        if (cards) best = std::max(best, melds_[size_t(m)].points + meldPoints(mask & ~cards));
    }
    if (memo) pointsMemo_[mask] = short(best);
    return best;
}

// The same search as meldPoints, counting cards instead of points. A card left out of the melds
// still counts one if it fits the table, but through fitsOnce_ only one of two equal copies does.
int HandWorth::coverCards(std::uint32_t mask) {
    if (mask == 0) return 0;
    const bool memo = size() <= 20;
    if (memo && coverMemo_.empty()) coverMemo_.assign(size_t(1) << size(), -1);
    if (memo && coverMemo_[mask] >= 0) return coverMemo_[mask];
    const int i = std::countr_zero(mask);
    int best = coverCards(mask & ~(1u << i)) + (fitsOnce_[size_t(i)] ? 1 : 0);
    for (int m : meldsWith_[size_t(kinds_[size_t(i)])]) {
        const std::uint32_t cards = place(melds_[size_t(m)], mask);
        if (cards) best = std::max(best, std::popcount(cards) + coverCards(mask & ~cards));
    }
    if (memo) coverMemo_[mask] = static_cast<signed char>(best);
    return best;
}

// Built on the first call and kept. A listed meld includes the drawn kind itself, so placing it on
// the hand's own cards means passing that kind to place() as but.
const std::vector<std::vector<Meld>>& HandWorth::meldsWithDraw() {
    if (withDrawDone_) return withDraw_;
    withDrawDone_ = true;
    withDraw_.assign(kKinds, {});
    for (int k = 0; k < kKinds; ++k) {
        if (live_[size_t(k)] <= 0) continue;
        // a card far from every card of the hand makes no meld with them
        bool near = k == kJokerKind || counts_[kJokerKind] > 0;
        for (int h = 0; h < kJokerKind && !near; ++h) {
            if (!counts_[size_t(h)]) continue;
            // A distance of 11 or 12 keeps the ace near the queen (12 - 1) and the king (13 - 1).
            // The 2 and the king pass as well; this is only a filter, and meldsOf decides.
            const int d = std::abs(valueOfKind(h) - valueOfKind(k));
            near = (valueOfKind(h) == valueOfKind(k) && h != k) || (suitOfKind(h) == suitOfKind(k) && (d <= 2 || d >= 11));
        }
        if (!near) continue;
        KindCounts with = counts_;
        ++with[size_t(k)];
        for (Meld& m : meldsOf(with))
            if (std::find(m.kinds.begin(), m.kinds.end(), k) != m.kinds.end()) withDraw_[size_t(k)].push_back(std::move(m));
    }
    return withDraw_;
}

// All or nothing: one missing kind gives 0, whatever was found before it. but is cleared at its
// first match, so it excuses a single card.
std::uint32_t HandWorth::place(const Meld& m, std::uint32_t mask, int but) const {
    std::uint32_t out = 0;
    for (int k : m.kinds) {
        if (k == but) {
            but = -1;
            continue;
        }
        int at = -1;
        for (int i : copies_[size_t(k)])
            if (mask & (1u << i)) {
                at = i;
                break;
            }
        if (at < 0) return 0;
        out |= 1u << at;
    }
    return out;
}

double HandWorth::pairWorth(int a, int b) const {
    if (a == b || a == kJokerKind || b == kJokerKind) return 0;
    const int va = valueOfKind(a), vb = valueOfKind(b);
    const int sa = suitOfKind(a), sb = suitOfKind(b);
    auto live = [&](int v, int s) { return v < 1 || v > 14 ? 0 : live_[size_t(kindOfCard(v == 14 ? 1 : v, s))]; };
    // -1 means no single card joins the two, as with 4 and 8 of a suit, and ends in worth 0. An
    // outs of 0 is different: the cards that would join them are gone, yet the pair still earns
    // pairBase.
    int outs = -1;
    if (va == vb) {
        outs = 0;
        for (int s = 0; s < 4; ++s)
            if (s != sa && s != sb) outs += live(va, s);
    } else if (sa == sb) {
        // an ace sits below the 2 or above the king
        int lo = std::min(va, vb), hi = std::max(va, vb);
        if (lo == 1 && hi >= 12) lo = hi, hi = 14;
        // Neighbours grow at either end, 7 and 8 by a 6 or a 9, while a gap has one filler. With
        // the ace moved to 14, king and ace wait for the queen alone.
        if (hi - lo == 1) outs = (lo > 1 ? live(lo - 1, sa) : 0) + (hi < 14 ? live(hi + 1, sa) : 0);
        else if (hi - lo == 2) outs = live(lo + 1, sa);
    }
    if (outs < 0) return 0;
    // With the default weights, two live outs and one live joker: 3 + 0.8 * 2 + 0.3 * 1 = 4.9.
    const double worth = w_.pairBase + w_.pairOut * outs + w_.pairJokerOut * live_[kJokerKind];
    if (opened_) return worth;
    // the points of the meld it may become: a third of the value, or the run's next card
    int points = 0;
    if (va == vb) points = 3 * meldcheck::setPoints(va);
    else points = meldcheck::runPoints(va) + meldcheck::runPoints(vb) + meldcheck::runPoints(std::max(va, vb));
    // By default 30 points scale by 0.4 + 30 / 25 = 1.6, which turns a worth of 4.9 into 7.84.
    return worth * (w_.pairScaleBase + points / w_.pairScalePoints);
}

double HandWorth::singleWorth(int i) const {
    const int k = kinds_[size_t(i)];
    if (k == kJokerKind) return w_.joker;
    double out = (fitsTable_[size_t(i)] ? w_.keptForTable : 0) + (opened_ ? 0 : w_.singlePoint * meldcheck::setPoints(valueOfKind(k)));
    const int v = valueOfKind(k), s = suitOfKind(k);
    int near = 0;
    for (int t = 0; t < 4; ++t)
        if (t != s) near += live_[size_t(kindOfCard(v, t))];
    for (int d = -2; d <= 2; ++d) {
        int r = v + d;
        if (d == 0) continue;
        if (r == 0) r = 14;
        if (r == 15) r = 1;
        if (r >= 1 && r <= 14) near += live_[size_t(kindOfCard(r == 14 ? 1 : r, s))];
    }
    return out + w_.singleNear * near;
}

// The lowest card is tried alone, in a pair with a later card, and in each meld that place() can
// fill; the best total wins. Looking only at later cards loses nothing, because a pair is always
// met from its lower place.
double HandWorth::worth(std::uint32_t mask) {
    if (mask == 0) return 0;
    const bool memo = size() <= 20;
    // NaN marks an unsolved mask, as any ordinary number could be a worth under other weights.
    if (memo && memo_.empty()) memo_.assign(size_t(1) << size(), std::nanf(""));
    if (memo && !std::isnan(memo_[mask])) return memo_[mask];
    const int i = std::countr_zero(mask);
    const std::uint32_t rest = mask & ~(1u << i);
    const int k = kinds_[size_t(i)];
    double best = singleWorth(i) + worth(rest);
    // a pair with a later card, one copy of each kind tried
    std::uint32_t triedKinds[2] = {0, 0};
    for (std::uint32_t b = rest; b; b &= b - 1) {
        const int j = std::countr_zero(b);
        const int kj = kinds_[size_t(j)];
        // The 53 kinds need two words of 32 bits: kind 40 is bit 8 of word 1.
        if (triedKinds[kj / 32] & (1u << (kj % 32))) continue;
        triedKinds[kj / 32] |= 1u << (kj % 32);
        const double p = pairWorth(k, kj);
        if (p > 0) best = std::max(best, p + worth(rest & ~(1u << j)));
    }
    for (int m : meldsWith_[size_t(k)]) {
        const Meld& meld = melds_[size_t(m)];
        const std::uint32_t cards = place(meld, mask);
        if (!cards) continue;
        // By default a meld of three cards and 30 points is worth 10 * 3 = 30 once opened, and 4 *
        // 3 + 30 = 42 before.
        const double v = opened_ ? w_.meldCard * double(meld.kinds.size())
                                 : w_.meldCardBefore * double(meld.kinds.size()) + w_.openingPoint * meld.points;
        best = std::max(best, v + worth(mask & ~cards));
    }
    if (memo) memo_[mask] = float(best);
    return best;
}

}  // namespace play::shape
