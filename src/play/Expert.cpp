#include "play/Expert.hpp"

#include <algorithm>
#include <bit>
#include <bitset>
#include <optional>

#include "play/CardCodes.hpp"
#include "play/Closing.hpp"
#include "play/HandShape.hpp"
#include "play/Match.hpp"
#include "play/Random.hpp"
#include "play/Rules.hpp"

namespace play::expert {

namespace {

using shape::HandWorth;
using shape::KindCounts;

// what a card left in the hand costs, against what the hand's shape is worth
constexpr double kHandCard = 10;
constexpr double kLaidCard = 12;
// what a draw from the stock is hoped to bring, against a take that helps for sure
constexpr double kDrawHope = 8;
// before the opening: each live card that would open at the next draw, and each point the best melds
// would come to after it (up to the opening's 40)
constexpr double kOutOpen = 3;
constexpr double kOpenPoint = 2;
// once opened: each card the hand would put down after the next draw, and each live card with which
// it would go down whole
constexpr double kDownCard = 80;
constexpr double kCloseOut = 2;
// a draw's chance to close the hand in this turn, against a take that does not
constexpr double kDrawClose = 50;
// the positions the search of a closing turn may visit
constexpr int kCloseNodes = 300;
// the opening may lay this many cards more than the fewest that make 40, for a better hand left
constexpr int kOpeningSpare = 1;
// before the opening, the throw weighs too what the hand left would be worth once opened
constexpr double kOpenedHand = 1;
// before the opening: the chance to open within the next draws, by sampled draws
constexpr double kOpenChance = 30;
constexpr int kOpenSamples = 24;
constexpr int kOpenDraws = 3;
// a throw the next seat (opened) can lay off or exchange at once, and one that goes with what it took
constexpr double kFeedsTable = 25;
constexpr double kFeedsPickup = 4;
constexpr double kClosed = 1000;
// another seat with this many cards or fewer may close at its next turn
constexpr int kNearClosing = 3;
// what a point left in the hand costs the throw: in a match near the limit or near another's close,
// in a single hand near another's close, and otherwise
constexpr double kPointsNear = 2.0;
constexpr double kPointsClosing = 0.3;
constexpr double kPointsFar = 0.05;
constexpr std::uint64_t kSeedBasis = 14695981039346656037ull;

// The position as the seat sees it: its hand, the table and the pile; no other hand, no stock.
Position visible(const SeatView& v) {
    Position p;
    p.players = v.players;
    p.current = v.seat;
    SeatState& me = p.seats[size_t(v.seat)];
    me.hand = v.hand();
    me.opened = v.opened;
    me.drawn = v.drawn;
    me.takenFromPile = v.takenFromPile;
    p.table = v.table();
    p.pile = v.pile();
    p.rules = v.rules;  // the plan is checked on them as the game will check it
    return p;
}

// How many of each kind may still come: two of each card, four jokers, less those the seat has
// seen (its hand, the table, the pile, and what the others took from the pile).
KindCounts liveKinds(const SeatView& v) {
    std::bitset<kNumCards + 1> seen;
    for (const CardRecord& c : v.hand()) seen.set(size_t(codeOf(c)));
    for (const Column& col : v.table())
        for (const CardRecord& c : col) seen.set(size_t(codeOf(c)));
    for (const CardRecord& c : v.pile()) seen.set(size_t(codeOf(c)));
    for (int s = 0; s < 4; ++s)
        if (s != v.seat && v.takenPtr[size_t(s)])
            for (int code : v.taken(s)) seen.set(size_t(code));
    KindCounts live{};
    for (int k = 0; k < shape::kJokerKind; ++k) live[size_t(k)] = 2;
    live[shape::kJokerKind] = 4;
    for (int code = 1; code <= kNumCards; ++code)
        if (seen.test(size_t(code))) --live[size_t(shape::kindOf(code))];
    return live;
}

using closing::fitsTable;

// the seat's hand judged as before or after the opening
HandWorth worthAs(const Position& sim, int seat, const KindCounts& live, bool opened) {
    const SeatState& me = sim.seats[size_t(seat)];
    std::vector<bool> fits;
    for (const CardRecord& c : me.hand) fits.push_back(fitsTable(sim.table, c));
    closing::widenByChains(sim, seat, fits);
    return HandWorth(codesOf(me.hand), live, opened, fits);
}

HandWorth worthOf(const Position& sim, int seat, const KindCounts& live) {
    return worthAs(sim, seat, live, sim.seats[size_t(seat)].opened);
}

bool related(int a, int b) {
    const int va = valueOf(a), vb = valueOf(b);
    if (va == CardRecord::VAL_JOLLY || vb == CardRecord::VAL_JOLLY) return false;
    if (va == vb) return suitOf(a) != suitOf(b);
    if (suitOf(a) != suitOf(b)) return false;
    const int d = std::abs(va - vb);
    return d <= 2 || d >= 11;  // an ace is near the king too
}

class Planner {
public:
    Planner(const SeatView& v) : v_(v), live_(liveKinds(v)) {}

    // The moves after the draw on sim, applied to it; score: what the turn leaves, the higher the
    // better. Without a throw the turn stops before it (the draw's estimate).
    std::vector<Move> plan(Position& sim, bool withThrow, double* score) {
        moves_.clear();
        const int seat = v_.seat;
        SeatState& me = sim.seats[size_t(seat)];
        if (withThrow && closes(sim, score)) return moves_;
        const bool openedBefore = me.opened;
        if (me.opened) exchanges(sim);
        melds(sim);
        if (!openedBefore && me.opened) {
            // the jokers the new opening may take back, before another seat does; then perhaps the close
            exchanges(sim);
            if (withThrow && closes(sim, score)) return moves_;
        }
        if (me.opened && holds()) {
            // lay-offs too wait for the turn that closes: each laid now is one more place for others
            Position trial = sim;
            std::vector<Move> saved = moves_;
            layOffs(trial);
            const bool closes = trial.seats[size_t(seat)].hand.size() <= 1;
            moves_ = std::move(saved);
            if (closes) layOffs(sim);
        } else if (me.opened) {
            layOffs(sim);
        }
        // under "scarto da calare" a card taken from the pile goes down in this turn, onto the table
        // if no meld of the hand took it
        if (me.opened && v_.rules.scartoDaCalare && me.takenFromPile) {
            auto move = [&](const Move& m) { return tryMove(sim, m); };
            computer::useTakenCard(sim, move);
        }
        if (!withThrow) {
            HandWorth w = worthOf(sim, seat, live_);
            if (score) {
                *score = w.worth(w.all()) - kHandCard * double(me.hand.size()) + kDrawHope;
                if (me.opened) *score += kDrawClose * closingShare(w, sim);
            }
            return moves_;
        }
        throwCard(sim, score);
        return moves_;
    }

private:
    // The closing turn, when the search finds one: its moves played on sim.
    bool closes(Position& sim, double* score) {
        if (!sim.seats[size_t(v_.seat)].opened || sim.over || !closing::mightClose(sim, v_.seat)) return false;
        const std::optional<std::vector<Move>> turn = closing::closingTurn(sim, v_.seat, kCloseNodes);
        if (!turn) return false;
        for (const Move& m : *turn) tryMove(sim, m);
        if (score) *score = kClosed;
        return true;
    }

    // The cards wait in the hand, melds and lay-offs, until the turn that closes: laid early they only
    // give the other seats places to lay off and jokers to take, and a single hand loses nothing by
    // them. In a match the points left in the hand count, so there they go down once another seat
    // is near closing.
    bool holds() const { return v_.matchLimit == 0 || fewestCards() > kNearClosing; }

    // the fewest cards another seat in play holds
    int fewestCards() const {
        int fewest = 99;
        for (int s = 0; s < 4; ++s)
            if (s != v_.seat && inPlay(s, v_.players)) fewest = std::min(fewest, v_.handCounts[size_t(s)]);
        return fewest;
    }

    bool tryMove(Position& sim, const Move& m) {
        if (!apply(sim, m).ok()) return false;
        moves_.push_back(m);
        return true;
    }

    // a card a table joker stands for takes the joker back: the card goes down, the joker comes home
    void exchanges(Position& sim) {
        for (bool again = true; again;) {
            again = false;
            for (const CardRecord& c : sim.seats[size_t(v_.seat)].hand) {
                if (c.valore == CardRecord::VAL_JOLLY) continue;
                const int col = computer::firstJokerColumn(sim.table, c);
                if (col >= 0 && tryMove(sim, Move{MoveKind::Exchange, col, {codeOf(c)}})) {
                    again = true;
                    break;
                }
            }
        }
    }

    // The melds that lay down the most cards and leave the best hand, searched over every choice of
    // disjoint melds (the opening at 40 or more); tried best first, as the rules may split a play
    // otherwise than the search did.
    void melds(Position& sim) {
        const SeatState& me = sim.seats[size_t(v_.seat)];
        HandWorth w = worthOf(sim, v_.seat, live_);
        const std::vector<shape::Meld>& all = w.melds();
        if (all.empty()) return;
        std::uint32_t keep = 0;  // the card taken from the pile stays for a later throw
        for (size_t i = 0; i < me.hand.size(); ++i)
            if (codeOf(me.hand[i]) == me.takenFromPile) keep |= 1u << i;
        struct Choice {
            std::uint32_t laid;
            double score;
        };
        std::vector<Choice> choices;
        int nodes = 0;
        const bool opened = me.opened;
        auto search = [&](auto&& self, size_t from, std::uint32_t left, std::uint32_t laid, int points) -> void {
            if (++nodes > kMaxMeldNodes) return;
            if (laid && (opened || points >= kOpening) && (left & ~keep))
                choices.push_back({laid, kLaidCard * std::popcount(laid) + w.worth(left)});
            for (size_t m = from; m < all.size(); ++m) {
                const std::uint32_t cards = w.place(all[m], left);
                if (cards) self(self, m, left & ~cards, laid | cards, points + all[m].points);
            }
        };
        search(search, 0, w.all(), 0, 0);
        if (v_.rules.scartoDaCalare && keep)
            std::erase_if(choices, [&](const Choice& c) { return !(c.laid & keep); });  // it must go down now
        if (choices.empty()) return;
        std::stable_sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) { return a.score > b.score; });
        if (!opened && holds()) {
            // the opening lays what it must: a choice that closes the hand first, else few cards (below)
            auto closes = [&](const Choice& c) {
                Position trial = sim;
                Move m{MoveKind::Lay, -1, {}};
                for (size_t i = 0; i < me.hand.size(); ++i)
                    if (c.laid & (1u << i)) m.cards.push_back(codeOf(me.hand[i]));
                if (!apply(trial, m).ok()) return false;
                if (closing::mightClose(trial, v_.seat) && closing::closingTurn(trial, v_.seat, kCloseNodes)) return true;
                std::vector<Move> saved = moves_;
                layOffs(trial);
                moves_ = std::move(saved);
                return trial.seats[size_t(v_.seat)].hand.size() <= 1;
            };
            std::vector<Choice> closing;
            for (size_t t = 0; t < choices.size() && t < size_t(kMaxLayTrials); ++t)
                if (closes(choices[t])) closing.push_back(choices[t]);
            if (closing.empty()) {
                // The fewest cards that make 40, or one more where the hand left is the better for it:
                // that hand judged as it will be once opened, by what it keeps and what the next draw
                // would put down, less what each card laid gives the other seats.
                HandWorth after = worthAs(sim, v_.seat, live_, true);
                int fewest = 99;
                for (const Choice& c : choices) fewest = std::min(fewest, std::popcount(c.laid));
                std::erase_if(choices, [&](const Choice& c) { return std::popcount(c.laid) > fewest + kOpeningSpare; });
                for (Choice& c : choices) {
                    const std::uint32_t left = w.all() & ~c.laid;
                    c.score = after.worth(left) + downOuts(after, sim, left) - kLaidCard * std::popcount(c.laid);
                }
                std::stable_sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) { return a.score > b.score; });
            } else
                choices = std::move(closing);
        }
        const double none = w.worth(w.all());
        for (size_t t = 0; t < choices.size() && t < size_t(kMaxLayTrials); ++t) {
            if (opened && choices[t].score <= none) return;
            Move m{MoveKind::Lay, -1, {}};
            for (size_t i = 0; i < me.hand.size(); ++i)
                if (choices[t].laid & (1u << i)) m.cards.push_back(codeOf(me.hand[i]));
            if (opened && holds()) {
                // once opened, melds wait in the hand until they close it: laid now they would only
                // give the other seats places to lay off and jokers to take
                Position trial = sim;
                std::vector<Move> saved = moves_;
                if (!tryMove(trial, m)) continue;
                layOffs(trial);
                const bool closes = trial.seats[size_t(v_.seat)].hand.size() <= 1;
                moves_ = std::move(saved);
                if (!closes) continue;
            }
            if (tryMove(sim, m)) return;
        }
    }

    // every card that fits the table goes down, pass after pass; a joker only from a hand of two
    void layOffs(Position& sim) {
        SeatState& me = sim.seats[size_t(v_.seat)];
        for (bool again = true; again && me.hand.size() > 1;) {
            again = false;
            for (const int code : codesOf(me.hand)) {
                if (valueOf(code) == CardRecord::VAL_JOLLY && me.hand.size() > 2) continue;
                const CardRecord c = recordOf(code);
                const int jc = computer::firstJokerColumn(sim.table, c);
                if (jc >= 0 && tryMove(sim, Move{MoveKind::Exchange, jc, {code}})) {
                    again = true;
                    break;
                }
                for (size_t col = 0; col < sim.table.size(); ++col)
                    if (tryMove(sim, Move{MoveKind::LayOff, int(col), {code}})) {
                        again = true;
                        break;
                    }
                if (again) break;
            }
        }
    }

    double danger(const Position& sim, int code) const {
        const int next = nextSeat(v_.seat, v_.players);
        if (!v_.openedSeats[size_t(next)]) return 0;  // it may not take from the pile yet
        double d = 0;
        if (fitsTable(sim.table, recordOf(code))) d += kFeedsTable * (v_.handCounts[size_t(next)] <= 2 ? 2 : 1);
        if (v_.takenPtr[size_t(next)])
            for (int t : v_.taken(next))
                if (related(code, t)) d += kFeedsPickup;
        return d;
    }

    // points left in the hand count when another seat is near closing, and in a match when the seat
    // nears the limit or another seat nears closing
    // (the hand as the plan has made it: a take judged with the hand before it would throw otherwise
    // than the turn then does)
    double pointsWeight(const std::vector<CardRecord>& hand) const {
        const bool nearClosing = fewestCards() <= kNearClosing;
        const bool nearLimit = v_.matchLimit > 0 && v_.carried[size_t(v_.seat)] + handPoints(hand) > v_.matchLimit / 2;
        if (nearLimit || (v_.matchLimit > 0 && nearClosing)) return kPointsNear;
        return nearClosing ? kPointsClosing : kPointsFar;
    }

    // Before the opening, what the next draw may bring once c is thrown: the live cards that would
    // open, and the points the hand's best melds would come to, on average over the cards that may
    // come (each as likely as its copies still live).
    double openOuts(HandWorth& w, int c) {
        const std::vector<std::vector<shape::Meld>>& withDraw = w.meldsWithDraw();
        const std::uint32_t rest = w.all() & ~(1u << c);
        const int now = w.meldPoints(rest);
        double opening = 0, points = 0, total = 0;
        for (int k = 0; k < shape::kKinds; ++k) {
            const int live = live_[size_t(k)];
            if (live <= 0) continue;
            int with = now;
            for (const shape::Meld& m : withDraw[size_t(k)]) {
                const std::uint32_t cards = w.place(m, rest, k);
                if (cards) with = std::max(with, m.points + w.meldPoints(rest & ~cards));
            }
            if (with >= kOpening) opening += live;
            points += live * std::min(with, kOpening);
            total += live;
        }
        return kOutOpen * opening + (total > 0 ? kOpenPoint * points / total : 0);
    }

    // Once opened, what the next draw may bring to the cards rest: the cards of the hand that would go
    // down after it (in melds, or onto the table), on average over the cards that may come, and the
    // live cards with which all but one would go down, so that the turn closes. A count of what each
    // card adds would favour breaking a meld, whose missing card then "adds" it back.
    double downOuts(HandWorth& w, const Position& sim, std::uint32_t rest) {
        const DrawOutlook o = outlook(w, sim, rest);
        return kDownCard * o.meanDown + kCloseOut * o.closing;
    }

    // the share of the cards that may come with which the whole hand goes down but one
    double closingShare(HandWorth& w, const Position& sim) {
        const DrawOutlook o = outlook(w, sim, w.all());
        return o.live > 0 ? o.closing / o.live : 0;
    }

    // What the next draw may bring to the cards rest: the mean of those that would go down after it,
    // and how many of the live cards would put all of them down but one.
    struct DrawOutlook {
        double meanDown = 0, closing = 0, live = 0;
    };
    DrawOutlook outlook(HandWorth& w, const Position& sim, std::uint32_t rest) {
        const std::vector<std::vector<shape::Meld>>& withDraw = w.meldsWithDraw();
        const int down = w.coverCards(rest);
        const int held = std::popcount(rest) + 1;
        double cards = 0, closing = 0, total = 0;
        for (int k = 0; k < shape::kKinds; ++k) {
            const int live = live_[size_t(k)];
            if (live <= 0) continue;
            int with = down + (fitsKind(sim, k) ? 1 : 0);
            for (const shape::Meld& m : withDraw[size_t(k)]) {
                const std::uint32_t used = w.place(m, rest, k);
                if (used) with = std::max(with, std::popcount(used) + 1 + w.coverCards(rest & ~used));
            }
            cards += live * with;
            total += live;
            if (held - with <= 1) closing += live;
        }
        return {total > 0 ? cards / total : 0, closing, total};
    }

    bool fitsKind(const Position& sim, int k) const {
        if (k == shape::kJokerKind) return !sim.table.empty();
        return fitsTable(sim.table, CardRecord(k % 13 + 1, k / 13, 0));
    }

    // Before the opening, per card of the hand: how soon the hand would open were that card thrown,
    // over kOpenSamples draws of the next cards from those still live (the same draws for every card,
    // from a generator seeded by what the seat sees): 3 for the next draw, 2 for the one after, 1 for
    // the third, 0 later.
    std::vector<double> openChances(const Position& sim) const {
        const std::vector<int> hand = codesOf(sim.seats[size_t(v_.seat)].hand);
        const int n = int(hand.size());
        std::vector<double> out(size_t(n), 0);
        std::vector<int> pool;
        for (int k = 0; k < shape::kKinds; ++k)
            for (int j = 0; j < live_[size_t(k)]; ++j)
                pool.push_back(k == shape::kJokerKind ? kCardsPerPack : codeOf(k % 13 + 1, k / 13, 0));
        if (int(pool.size()) < kOpenDraws || n + kOpenDraws > 20) return out;
        std::uint64_t seed = kSeedBasis;
        for (int c : hand) seed = seed * 1099511628211ull ^ std::uint64_t(c);
        for (int c : v_.thrown(nextSeat(v_.seat, v_.players))) seed = seed * 1099511628211ull ^ std::uint64_t(c + 200);
        seed ^= std::uint64_t(pool.size()) << 40;
        Random r(seed);
        const std::vector<bool> noFits(size_t(n + kOpenDraws), false);
        for (int s = 0; s < kOpenSamples; ++s) {
            std::vector<int> cards = hand;
            for (int d = 0; d < kOpenDraws; ++d) {
                const int at = r.range(d, int(pool.size()));
                std::swap(pool[size_t(d)], pool[size_t(at)]);
                cards.push_back(pool[size_t(d)]);
            }
            HandWorth w(cards, live_, false, noFits);
            const std::uint32_t all = (1u << n) - 1;
            for (int c = 0; c < n; ++c) {
                std::uint32_t m = all & ~(1u << c);
                for (int d = 0; d < kOpenDraws; ++d) {
                    m |= 1u << (n + d);
                    if (w.meldPoints(m) >= kOpening) {
                        out[size_t(c)] += kOpenDraws - d;
                        break;
                    }
                }
            }
        }
        for (double& x : out) x /= kOpenSamples;
        return out;
    }

    void throwCard(Position& sim, double* score) {
        SeatState& me = sim.seats[size_t(v_.seat)];
        if (me.hand.empty() || sim.over) return;
        HandWorth w = worthOf(sim, v_.seat, live_);
        const std::vector<double> chances = me.opened ? std::vector<double>(me.hand.size(), 0) : openChances(sim);
        const double pw = pointsWeight(me.hand);
        // the hand judged as it will be once opened: what it keeps and what the next draw would put
        // down (the cards that stay after the opening go on with it)
        std::optional<HandWorth> opened;
        if (!me.opened) opened.emplace(worthAs(sim, v_.seat, live_, true));
        std::vector<std::pair<double, int>> ranked;  // score, place in the hand
        for (size_t i = 0; i < me.hand.size(); ++i) {
            const int code = codeOf(me.hand[i]);
            if (code == me.takenFromPile) continue;
            const std::uint32_t left = w.all() & ~(1u << i);
            const double outs = me.opened ? downOuts(w, sim, left)
                                          : openOuts(w, int(i)) + kOpenedHand * (opened->worth(left) + downOuts(*opened, sim, left));
            const double s = w.worth(left) + outs + kOpenChance * chances[i] - danger(sim, code) + pw * cardPoints(me.hand[i]);
            ranked.push_back({s, int(i)});
        }
        // the best throw the house rules allow ("vietato scartare una carta che attacca" refuses some),
        // the first in the hand among equals
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [ignored, i] : ranked) {
            const double left = w.worth(w.all() & ~(1u << i));
            if (!tryMove(sim, Move{MoveKind::Throw, -1, {codeOf(me.hand[size_t(i)])}})) continue;
            if (score) *score = sim.over ? kClosed : left - kHandCard * double(me.hand.size());
            return;
        }
    }

    const SeatView& v_;
    KindCounts live_;
    std::vector<Move> moves_;
};

}  // namespace

bool takesDiscard(const SeatView& v) {
    if (v.drawn || v.pile().empty()) return false;
    if (!v.opened && !v.rules.scartoDaCalare) return false;
    Planner planner(v);
    Position take = visible(v);
    if (!apply(take, Move{MoveKind::Take, -1, {}}).ok()) return false;
    double withTake = -1e9;
    planner.plan(take, true, &withTake);
    // before the opening the rules give the pile's card only to open with it: the plan must do so and
    // keep a card to throw, and an opening now is worth more than any draw
    if (!v.opened) return withTake > -1e9 && (take.over || take.seats[size_t(v.seat)].opened);
    Position draw = visible(v);
    draw.seats[size_t(v.seat)].drawn = true;  // as after a card from the stock that goes straight back
    double withDraw = -1e9;
    planner.plan(draw, false, &withDraw);
    return withTake > withDraw;
}

std::vector<Move> planTurn(const SeatView& v) {
    Position sim = visible(v);
    Planner planner(v);
    return planner.plan(sim, true, nullptr);
}

}  // namespace play::expert
