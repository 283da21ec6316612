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

struct Meld {
    Mask mask;
    int size;
    int first;  // place of its lowest card in the sorted hand
    int points;
};

struct Chain {
    int points;
    int first;  // index of the chain's first meld, -1 for none
};

// Memo over rests of one search: a stamped direct table while the hand is small, a hash map beyond.
template <class T>
class MaskMemo {
public:
    void reset(int n) {
        direct_ = n <= kDirectBits;
        map_.clear();
        if (!direct_) return;
        const std::size_t need = std::size_t{1} << n;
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

    CombList findSplit(bool isApertura, bool unlimited, bool& anySplit);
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

    // every valid meld of the hand, by size, then by first card, then lexicographic
    std::vector<Meld> melds_;
    std::vector<int> begin_;  // first meld of each (size, first card) key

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

    void enumerate(int from, const Prefix& p, int* idx);
    bool extend(const Prefix& p, int i, Prefix& out) const;
    void index();
    int key(int size, int first) const { return size * (n_ + 1) + first; }
    int rangeBegin(int size, int first) const { return begin_[key(size, first)]; }
    int rangeEnd(int size, int first) const { return begin_[key(size, first) + 1]; }
    int sizeBegin(int size) const { return begin_[key(size, 0)]; }
    int sizeEnd(int size) const { return begin_[key(size + 1, 0)]; }
    static bool inside(Mask m, Mask r) { return (m & ~r) == 0; }

    Combination comb(Mask m) const {
        Combination c;
        for (Mask b = m; b; b &= b - 1) c.push_back(card_[std::countr_zero(b)]);
        return c;
    }

    bool cover(Mask r);
    bool coverWith(int size, int first, Mask r);
    bool coverAny(Mask r);
    int split(Mask r, CombList& out);
    int splitAny(Mask r, CombList& out);

    Chain chain(Mask r);
    int firstMeldInside(Mask r, int size) const;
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
    melds_.clear();
    int idx[kMaxCards];
    enumerate(0, Prefix{}, idx);
    std::stable_sort(melds_.begin(), melds_.end(), [](const Meld& a, const Meld& b) { return a.size < b.size; });
    index();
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
        if (step == 2 && !p.gap) {
            out.gap = true;
        } else if (step != 1) {
            out.canRun = false;
        }
    }
    if (out.canRun) out.runLast = v;
    return out.canSet || out.canRun;
}

// Depth first over rising places: each size comes out in lexicographic order.
void Search::enumerate(int from, const Prefix& p, int* idx) {
    for (int i = from; i < n_; ++i) {
        Prefix next;
        if (!extend(p, i, next)) continue;
        idx[p.count] = i;
        if (next.count >= 3) {
            const int points = pointsOf(idx, next.count);
            if (points > 0) {
                Mask m = 0;
                for (int k = 0; k < next.count; ++k) m |= Mask{1} << idx[k];
                melds_.push_back(Meld{m, next.count, idx[0], points});
            }
        }
        enumerate(i + 1, next, idx);
    }
}

void Search::index() {
    const int keys = (n_ + 2) * (n_ + 1);
    begin_.assign(keys + 1, static_cast<int>(melds_.size()));
    for (int p = static_cast<int>(melds_.size()) - 1; p >= 0; --p) begin_[key(melds_[p].size, melds_[p].first)] = p;
    for (int k = keys - 1; k >= 0; --k) begin_[k] = std::min(begin_[k], begin_[k + 1]);
}

// ---- the complete split -------------------------------------------------------------------------
// A rest of six or more is taken three cards at a time, so it splits exactly when it parts into melds
// of three and, unless its size is a multiple of three, one last meld of four or five.

bool Search::coverWith(int size, int first, Mask r) {
    for (int p = rangeBegin(size, first); p < rangeEnd(size, first); ++p) {
        if (inside(melds_[p].mask, r) && cover(r & ~melds_[p].mask)) return true;
    }
    return false;
}

bool Search::cover(Mask r) {
    const int count = std::popcount(r);
    if (count == 0) return true;
    if (count < 3) return false;
    if (const signed char* known = coverMemo_.find(r)) return *known;
    bool ok;
    if (count <= 5) {
        ok = pointsOf(r) > 0;
    } else {
        const int first = std::countr_zero(r);  // some meld must take the lowest card
        const int lastSize = count % 3 == 0 ? 3 : count % 3 + 3;
        ok = coverWith(3, first, r) || (lastSize != 3 && coverWith(lastSize, first, r));
    }
    coverMemo_.put(r, ok);
    return ok;
}

int Search::split(Mask r, CombList& out) {
    const int count = std::popcount(r);
    if (count == 0) return 0;
    if (count <= 5) {
        out.push_back(comb(r));
        return pointsOf(r);
    }
    for (int p = sizeBegin(3); p < sizeEnd(3); ++p) {
        const Meld& m = melds_[p];
        if (inside(m.mask, r) && cover(r & ~m.mask)) {
            out.push_back(comb(m.mask));
            return m.points + split(r & ~m.mask, out);
        }
    }
    return 0;  // not reached: callers split only what cover() accepted
}

// Without the three-card limit any meld may be taken next.
bool Search::coverAny(Mask r) {
    const int count = std::popcount(r);
    if (count == 0) return true;
    if (count < 3) return false;
    if (const signed char* known = coverAnyMemo_.find(r)) return *known;
    const int first = std::countr_zero(r);
    bool ok = false;
    for (int size = 3; size <= count && !ok; ++size) {
        for (int p = rangeBegin(size, first); p < rangeEnd(size, first) && !ok; ++p) {
            ok = inside(melds_[p].mask, r) && coverAny(r & ~melds_[p].mask);
        }
    }
    coverAnyMemo_.put(r, ok);
    return ok;
}

int Search::splitAny(Mask r, CombList& out) {
    const int count = std::popcount(r);
    if (count == 0) return 0;
    for (int p = sizeBegin(3); p < sizeEnd(count); ++p) {
        const Meld& m = melds_[p];
        if (inside(m.mask, r) && coverAny(r & ~m.mask)) {
            out.push_back(comb(m.mask));
            return m.points + splitAny(r & ~m.mask, out);
        }
    }
    return 0;  // not reached
}

CombList Search::findSplit(bool isApertura, bool unlimited, bool& anySplit) {
    int best = 0;
    CombList result;
    anySplit = false;
    for (int size = 3; size <= n_; ++size) {
        for (int p = sizeBegin(size); p < sizeEnd(size); ++p) {
            const Meld& m = melds_[p];
            const Mask rest = all_ & ~m.mask;
            if (!(unlimited ? coverAny(rest) : cover(rest))) continue;
            CombList found{comb(m.mask)};
            const int b = m.points + (unlimited ? splitAny(rest, found) : split(rest, found));
            anySplit = true;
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

int Search::firstMeldInside(Mask r, int size) const {
    for (Mask b = r; b; b &= b - 1) {
        const int first = std::countr_zero(b);
        for (int p = rangeBegin(size, first); p < rangeEnd(size, first); ++p) {
            if (inside(melds_[p].mask, r)) return p;
        }
    }
    return -1;
}

Chain Search::chain(Mask r) {
    const int count = std::popcount(r);
    if (count < 3) return Chain{0, -1};
    if (const Chain* known = chainMemo_.find(r)) return *known;
    const int maxSize = (count == 4 || count == 5) ? count : 3;
    int p = -1;
    for (int size = 3; size <= maxSize && p < 0; ++size) p = firstMeldInside(r, size);
    Chain c{0, -1};
    if (p >= 0) c = Chain{melds_[p].points + chain(r & ~melds_[p].mask).points, p};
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
        for (int p = sizeBegin(size); p < sizeEnd(size); ++p) {
            const int points = melds_[p].points + chain(all_ & ~melds_[p].mask).points;
            if (points > b) {
                b = points;
                bestMeld = p;
            }
        }
        if (b == 0) {
            if (stop) break;
            stop = true;
            continue;
        }
        CombList found{comb(melds_[bestMeld].mask)};
        Mask rest = all_ & ~melds_[bestMeld].mask;
        if (chain(rest).first < 0) {
            // left over by the first meld: they keep the order of the hand
            for (int i = 0; i < n_; ++i) {
                if (rest & (Mask{1} << sortedOfInput_[i])) koCardS.push_back((*input_)[i]);
            }
        } else {
            for (int p = chain(rest).first; p >= 0; p = chain(rest).first) {
                found.push_back(comb(melds_[p].mask));
                rest &= ~melds_[p].mask;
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
    bool anySplit = false;
    CombList result = s.findSplit(isApertura, false, anySplit);
    // A selection that splits into melds only with a rest of six or more taken in bigger pieces is
    // still a valid play: when the three-card search finds no split at all, look for one before
    // refusing. Whenever it finds one, its answer stands, even a refusal for too few points.
    if (!anySplit) result = s.findSplit(isApertura, true, anySplit);
    return result;
}

CombList findCombinazionaAuto(const CardList& cs, CardList& koCardS, bool isApertura) {
    Search& s = workspace();
    s.load(cs);
    return s.findAuto(koCardS, isApertura);
}

}  // namespace fastsearch
