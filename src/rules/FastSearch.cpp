#include "rules/FastSearch.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "rules/CardAccess.hpp"
#include "rules/MeldCheck.hpp"
#include "rules/Scala40.hpp"

namespace fastsearch {
namespace {

using Mask = std::uint64_t;
constexpr int kMaxCards = 64;
constexpr int kDirectBits = 16;

// One valid meld of the hand, its cards as places in the sorted hand.
struct Node {
    Mask mask;
    int size;
    int points;
};

struct Chain {
    int points;
    int first;  // node of the chain's first meld, -1 for none
};

// Memo over rests of one search: a stamped direct table while the hand is small, a hash map beyond.
template <class T>
class MaskMemo {
public:
    void reset(int n) {
        direct_ = n <= kDirectBits;
        map_.clear();
        if (!direct_) return;
        // sized at once for any hand of play, so that no search of a game pays for growing it
        const std::size_t need = std::size_t{1} << std::max(n, 14);
        if (stamp_.size() < need) {
            stamp_.assign(need, 0);  // fresh stamps: nothing of an earlier search survives
            value_.resize(need);
        }
        if (++gen_ == 0) {
            std::fill(stamp_.begin(), stamp_.end(), 0);
            gen_ = 1;
        }
    }
    const T* find(Mask m) const {
        if (direct_) return stamp_[m] == gen_ ? &value_[m] : nullptr;
        auto it = map_.find(m);
        return it == map_.end() ? nullptr : &it->second;
    }
    void put(Mask m, const T& v) {
        if (direct_) {
            stamp_[m] = gen_;
            value_[m] = v;
        } else {
            map_[m] = v;
        }
    }

private:
    bool direct_ = true;
    std::uint32_t gen_ = 0;
    std::vector<std::uint32_t> stamp_;
    std::vector<T> value_;
    std::unordered_map<Mask, T> map_;
};

// Prefix of a candidate meld during the enumeration: can it still become a set or a run?
struct Prefix {
    int count = 0;
    int real = 0;
    bool jolly = false;
    bool canSet = true;
    bool canRun = true;
    int firstValue = 0;
    int firstSuit = 0;
    int lastSuit = 0;
    int runLast = -1;  // highest value of the run so far, not counting a leading ace
    bool gap = false;
};

class Search {
public:
    void load(const CardList& cs);

    bool splitsAtAll() { return coverAny(all_, n_); }
    CombList findSplit(bool isApertura, bool unlimited);
    CombList findAuto(CardList& koCardS, bool isApertura);

private:
    // hand, sorted by value, suit and back
    int n_ = 0;
    Mask all_ = 0;
    const CardList* input_ = nullptr;
    CardRecord* card_[kMaxCards];
    int value_[kMaxCards];
    int suit_[kMaxCards];
    int sortedOfInput_[kMaxCards];
    bool hasJolly_ = false;
    int firstJolly_ = 0;  // jokers sort last

    std::vector<Node> nodes_;  // every valid meld of the hand
    std::vector<std::vector<int>> bySize_;  // valid melds of each size, lexicographic
    std::vector<std::vector<Mask>> bySizeMask_;  // their cards
    std::vector<std::vector<int>> firstStart_;   // where each first card begins in bySize_[size]
    // valid melds holding each card, by size: those of size k from sizeAt(c, k) to sizeAt(c, k + 1)
    struct Held {
        Mask mask;
        int size;
    };
    std::vector<Held> byCard_[kMaxCards];
    std::vector<int> byCardSize_[kMaxCards];
    int sizeAt(int c, int size) const { return byCardSize_[c][std::min(size, n_ + 1)]; }

    MaskMemo<signed char> coverMemo_;
    MaskMemo<signed char> coverAnyMemo_;
    MaskMemo<Chain> chainMemo_;

    struct Access {
        const Search& s;
        const int* idx;
        int n;
        int ord[kMaxCards];
        int size() const { return n; }
        int val(int k) const { return s.value_[idx[k]]; }
        int suit(int k) const { return s.suit_[idx[k]]; }
        int freez(int) const { return -1; }
        int myValOrd(int k) const { return ord[k] == -1 ? val(k) : ord[k]; }
        void write(int k, int valoreOrd, int, bool) { ord[k] = valoreOrd; }
    };

    int pointsOf(const int* idx, int count) const {
        Access a{*this, idx, count, {}};
        std::fill(a.ord, a.ord + count, -1);
        return meldcheck::check(a);
    }
    int pointsOf(Mask m) const {
        int idx[kMaxCards];
        int count = 0;
        for (Mask b = m; b; b &= b - 1) idx[count++] = std::countr_zero(b);
        return pointsOf(idx, count);
    }

    void enumerate(int from, const Prefix& p, Mask mask, int* idx);
    bool extend(const Prefix& p, int i, Prefix& out) const;
    static bool inside(Mask m, Mask r) { return (m & ~r) == 0; }
    static bool has(Mask r, int i) { return (r >> i) & 1; }

    // Calls f on the valid melds of exactly `size` cards inside r, in lexicographic order, until f
    // answers true.
    template <class F>
    bool anyMeldOfSize(Mask r, int size, F f) const {
        const std::vector<Mask>& masks = bySizeMask_[size];
        const std::vector<int>& start = firstStart_[size];
        for (Mask b = r; b; b &= b - 1) {
            const int first = std::countr_zero(b);
            for (int k = start[first]; k < start[first + 1]; ++k) {
                if (inside(masks[k], r) && f(bySize_[size][k])) return true;
            }
        }
        return false;
    }

    Combination comb(Mask m) const {
        Combination c;
        for (Mask b = m; b; b &= b - 1) c.push_back(card_[std::countr_zero(b)]);
        return c;
    }

    // count is always the number of cards in r: cheaper passed down than counted again
    bool cover(Mask r, int count);
    bool coverAny(Mask r, int count);
    template <class Options>
    int rarestCard(Mask r, Options options) const;
    int split(Mask r, int count, CombList& out);
    int splitAny(Mask r, int count, CombList& out);

    Chain chain(Mask r, int count);
};

void Search::load(const CardList& cs) {
    input_ = &cs;
    n_ = static_cast<int>(cs.size());
    all_ = n_ == 64 ? ~Mask{0} : (Mask{1} << n_) - 1;
    CardList sorted = cs;
    Scala40::sortListByValore(sorted);
    for (int i = 0; i < n_; ++i) {
        card_[i] = sorted[i];
        value_[i] = sorted[i]->getMyValore();
        suit_[i] = sorted[i]->getMySeme();
    }
    for (int i = 0; i < n_; ++i) {
        for (int j = 0; j < n_; ++j) {
            if (card_[j] == cs[i]) sortedOfInput_[i] = j;
        }
    }
    nodes_.clear();
    bySize_.resize(n_ + 1);
    for (std::vector<int>& v : bySize_) v.clear();
    firstJolly_ = n_;
    while (firstJolly_ > 0 && value_[firstJolly_ - 1] == meldcheck::kJolly) --firstJolly_;
    hasJolly_ = firstJolly_ < n_;
    int idx[kMaxCards];
    enumerate(0, Prefix{}, 0, idx);
    for (int i = 0; i < n_; ++i) {
        byCard_[i].clear();
        byCardSize_[i].assign(n_ + 2, 0);
    }
    for (int size = 3; size <= n_; ++size) {
        for (int i = 0; i < n_; ++i) byCardSize_[i][size] = static_cast<int>(byCard_[i].size());
        for (int q : bySize_[size]) {
            for (Mask b = nodes_[q].mask; b; b &= b - 1) byCard_[std::countr_zero(b)].push_back(Held{nodes_[q].mask, size});
        }
    }
    for (int i = 0; i < n_; ++i) byCardSize_[i][n_ + 1] = static_cast<int>(byCard_[i].size());
    bySizeMask_.resize(n_ + 1);
    firstStart_.resize(n_ + 1);
    for (int size = 0; size <= n_; ++size) {
        std::vector<Mask>& masks = bySizeMask_[size];
        std::vector<int>& start = firstStart_[size];
        masks.clear();
        start.assign(n_ + 1, 0);
        for (int q : bySize_[size]) {
            masks.push_back(nodes_[q].mask);
            ++start[std::countr_zero(nodes_[q].mask) + 1];
        }
        for (int i = 0; i < n_; ++i) start[i + 1] += start[i];
    }
    coverMemo_.reset(n_);
    coverAnyMemo_.reset(n_);
    chainMemo_.reset(n_);
}

// The cards of a set share one value in rising suits; those of a run share one suit in rising
// values with at most one gap of one card, a leading ace aside. A joker can only come last.
bool Search::extend(const Prefix& p, int i, Prefix& out) const {
    out = p;
    ++out.count;
    const int v = value_[i];
    const int s = suit_[i];
    if (v == meldcheck::kJolly) {
        if (p.jolly || p.real == 0) return false;
        out.jolly = true;
        return true;
    }
    if (p.jolly) return false;
    ++out.real;
    out.lastSuit = s;
    if (p.real == 0) {
        out.firstValue = v;
        out.firstSuit = s;
        out.runLast = v == 1 ? -1 : v;
        return true;
    }
    out.canSet = p.canSet && v == p.firstValue && s > p.lastSuit && p.real < 4;
    out.canRun = p.canRun && s == p.firstSuit && v != 1;
    if (out.canRun && p.runLast != -1) {
        const int step = v - p.runLast;
        if (step == 2 && !p.gap && hasJolly_) {
            out.gap = true;
        } else if (step != 1) {
            out.canRun = false;
        }
    }
    if (out.canRun) out.runLast = v;
    return out.canSet || out.canRun;
}

void Search::enumerate(int from, const Prefix& p, Mask mask, int* idx) {
    if (p.jolly) return;  // a joker comes last
    // the highest value the next real card may have; beyond it only the jokers at the end can follow
    int bound = meldcheck::kJolly;
    if (p.real > 0) {
        bound = p.canSet ? p.firstValue : 0;
        if (p.canRun) bound = std::max(bound, p.runLast == -1 ? 13 : p.runLast + (p.gap || !hasJolly_ ? 1 : 2));
    }
    for (int i = from; i < n_; ++i) {
        if (value_[i] > bound && value_[i] != meldcheck::kJolly) {
            if (!hasJolly_) break;
            i = firstJolly_;
        }
        Prefix next;
        if (!extend(p, i, next)) continue;
        idx[p.count] = i;
        const Mask m = mask | (Mask{1} << i);
        const int points = next.count >= 3 ? pointsOf(idx, next.count) : 0;
        if (points > 0) {
            bySize_[next.count].push_back(static_cast<int>(nodes_.size()));
            nodes_.push_back(Node{m, next.count, points});
        }
        enumerate(i + 1, next, m, idx);
    }
}

// ---- the complete split -------------------------------------------------------------------------
// A rest of six or more is taken three cards at a time, so it splits exactly when it parts into melds
// of three and, unless its size is a multiple of three, one last meld of four or five. The split
// itself then takes, at each step, the first meld in lexicographic order whose rest still splits.

// Whether a rest parts into melds at all does not depend on which card is placed first, so the
// search places the card that the fewest melds hold: a card no meld inside the rest can take ends
// the branch at once.
template <class Options>
int Search::rarestCard(Mask r, Options options) const {
    int best = std::countr_zero(r);
    int fewest = options(best);
    for (Mask b = r & (r - 1); b && fewest > 0; b &= b - 1) {
        const int c = std::countr_zero(b);
        const int o = options(c);
        if (o < fewest) {
            best = c;
            fewest = o;
        }
    }
    return best;
}

bool Search::cover(Mask r, int count) {
    if (count == 0) return true;
    if (count < 3) return false;
    if (const signed char* known = coverMemo_.find(r)) return *known;
    bool ok = false;
    if (count <= 5) {
        ok = pointsOf(r) > 0;
    } else {
        const int lastSize = count % 3 == 0 ? 3 : count % 3 + 3;
        auto options = [&](int c) {
            return sizeAt(c, 4) - sizeAt(c, 3) + (lastSize == 3 ? 0 : sizeAt(c, lastSize + 1) - sizeAt(c, lastSize));
        };
        const int c = rarestCard(r, options);
        auto placeIn = [&](int size) {
            const std::vector<Held>& held = byCard_[c];
            for (int k = sizeAt(c, size), end = sizeAt(c, size + 1); k < end; ++k) {
                if (inside(held[k].mask, r) && cover(r & ~held[k].mask, count - size)) return true;
            }
            return false;
        };
        ok = placeIn(3) || (lastSize != 3 && placeIn(lastSize));
    }
    coverMemo_.put(r, ok);
    return ok;
}

int Search::split(Mask r, int count, CombList& out) {
    if (count == 0) return 0;
    if (count <= 5) {
        out.push_back(comb(r));
        return pointsOf(r);
    }
    int taken = -1;
    anyMeldOfSize(r, 3, [&](int q) {
        if (!cover(r & ~nodes_[q].mask, count - 3)) return false;
        taken = q;
        return true;
    });
    if (taken < 0) return 0;  // not reached: callers split only what cover() accepted
    const Node& m = nodes_[taken];
    out.push_back(comb(m.mask));
    return m.points + split(r & ~m.mask, count - 3, out);
}

// Without the three-card limit any meld may be taken next.
bool Search::coverAny(Mask r, int count) {
    if (count == 0) return true;
    if (count < 3) return false;
    if (const signed char* known = coverAnyMemo_.find(r)) return *known;
    const int c = rarestCard(r, [&](int c) { return sizeAt(c, count + 1) - sizeAt(c, 3); });
    const std::vector<Held>& held = byCard_[c];
    bool ok = false;
    const int end = sizeAt(c, count + 1);
    for (int k = sizeAt(c, 3); k < end; ++k) {
        if (inside(held[k].mask, r) && coverAny(r & ~held[k].mask, count - held[k].size)) {
            ok = true;
            break;
        }
    }
    coverAnyMemo_.put(r, ok);
    return ok;
}

int Search::splitAny(Mask r, int count, CombList& out) {
    if (count == 0) return 0;
    int taken = -1;
    for (int size = 3; size <= count && taken < 0; ++size) {
        anyMeldOfSize(r, size, [&](int q) {
            if (!coverAny(r & ~nodes_[q].mask, count - size)) return false;
            taken = q;
            return true;
        });
    }
    if (taken < 0) return 0;  // not reached
    const Node& m = nodes_[taken];
    out.push_back(comb(m.mask));
    return m.points + splitAny(r & ~m.mask, count - m.size, out);
}

CombList Search::findSplit(bool isApertura, bool unlimited) {
    int best = 0;
    CombList result;
    for (int size = 3; size <= n_; ++size) {
        for (int q : bySize_[size]) {
            const Node& m = nodes_[q];
            const Mask rest = all_ & ~m.mask;
            const int restCount = n_ - size;
            if (!(unlimited ? coverAny(rest, restCount) : cover(rest, restCount))) continue;
            CombList found{comb(m.mask)};
            const int b = m.points + (unlimited ? splitAny(rest, restCount, found) : split(rest, restCount, found));
            if (b > best && (b >= Scala40::VAL_APERTURA || !isApertura)) {
                best = b;
                result = std::move(found);
            }
            break;  // the first split of this size is the one
        }
    }
    return result;
}

// ---- the greedy chain ---------------------------------------------------------------------------

Chain Search::chain(Mask r, int count) {
    if (count < 3) return Chain{0, -1};
    if (const Chain* known = chainMemo_.find(r)) return *known;
    const int maxSize = (count == 4 || count == 5) ? count : 3;
    int taken = -1;
    for (int size = 3; size <= maxSize && taken < 0; ++size) {
        anyMeldOfSize(r, size, [&](int q) {
            taken = q;
            return true;
        });
    }
    Chain c{0, -1};
    if (taken >= 0) {
        const Node& m = nodes_[taken];
        c = Chain{m.points + chain(r & ~m.mask, count - m.size).points, taken};
    }
    chainMemo_.put(r, c);
    return c;
}

CombList Search::findAuto(CardList& koCardS, bool isApertura) {
    int best = 0;
    CombList result;
    bool stop = false;
    for (int size = 3; size <= n_; ++size) {
        koCardS.clear();
        int b = 0;
        int bestMeld = -1;
        for (int q : bySize_[size]) {
            const int points = nodes_[q].points + chain(all_ & ~nodes_[q].mask, n_ - size).points;
            if (points > b) {
                b = points;
                bestMeld = q;
            }
        }
        if (b == 0) {
            if (stop) break;
            stop = true;
            continue;
        }
        CombList found{comb(nodes_[bestMeld].mask)};
        Mask rest = all_ & ~nodes_[bestMeld].mask;
        int restCount = n_ - size;
        if (chain(rest, restCount).first < 0) {
            // left over by the first meld: they keep the order of the hand
            for (int i = 0; i < n_; ++i) {
                if (has(rest, sortedOfInput_[i])) koCardS.push_back((*input_)[i]);
            }
        } else {
            for (int q = chain(rest, restCount).first; q >= 0; q = chain(rest, restCount).first) {
                found.push_back(comb(nodes_[q].mask));
                rest &= ~nodes_[q].mask;
                restCount -= nodes_[q].size;
            }
            koCardS = comb(rest);  // left over deeper down: sorted
        }
        stop = false;
        if ((isApertura && b < Scala40::VAL_APERTURA) || koCardS.empty()) continue;
        stop = true;
        if (b > best) {
            best = b;
            result = std::move(found);
        }
    }
    return result;
}

Search& workspace() {
    thread_local Search search;
    return search;
}

}  // namespace

bool applies(const CardList& cs) {
    if (cs.size() > static_cast<std::size_t>(kMaxCards)) return false;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const CardRecord& c = *cs[i];
        const bool real = c.valore >= 1 && c.valore <= 13 && c.seme >= 0 && c.seme <= 3;
        const bool jolly = c.valore == Scala40::VAL_JOLLY && (c.seme < 0 || c.seme > 3) && c.valoreOrdFreez == -1;
        if (!real && !jolly) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (cs[j]->sameCard(c)) return false;
        }
    }
    return true;
}

CombList findCombinaziona(const CardList& cs, bool isApertura) {
    Search& s = workspace();
    s.load(cs);
    // No split into melds of any sizes: neither search below can find one. Cheap to rule out here,
    // dear to learn from every first meld in turn.
    if (!s.splitsAtAll()) return {};
    CombList result = s.findSplit(isApertura, false);
    // A selection that splits into melds, or into an opening, only with a rest of six or more taken in
    // bigger pieces is still a valid play: when the three-card search would refuse it, look again
    // without that limit before refusing. Whenever the three-card search accepts, its answer stands.
    if (result.empty()) result = s.findSplit(isApertura, true);
    return result;
}

CombList findCombinazionaAuto(const CardList& cs, CardList& koCardS, bool isApertura) {
    Search& s = workspace();
    s.load(cs);
    return s.findAuto(koCardS, isApertura);
}

}  // namespace fastsearch
