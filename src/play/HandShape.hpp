#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The shape of a hand as the expert judges it: the melds its cards can make, and what a part of the
// hand is worth (melds, pairs waiting for a third card, lone cards), by the cards that may still come.
namespace play::shape {

// A card's kind regardless of its pack: suit * 13 + value - 1 for 0..51, one kind for every joker.
inline constexpr int kJokerKind = 52;
inline constexpr int kKinds = 53;
int kindOf(int code);
using KindCounts = std::array<int, kKinds>;

struct Meld {
    std::vector<int> kinds;  // distinct kinds, a joker at most once
    int points = 0;
};
// Every meld the kinds counted can make, each once: sets of three or four suits and runs of up to
// thirteen cards, a joker at most, as the rules engine judges them.
std::vector<Meld> meldsOf(const KindCounts& counts);

// Weights of the hand's worth.
// Before the opening the points count (the opening needs 40): a meld is worth its points more than
// its cards, and a pair or a lone card the more the higher the meld it may become.
struct Weights {
    double meldCard = 10;     // a card of a meld in the hand
    double meldCardBefore = 4;   // before the opening, with each point
    double openingPoint = 1.0;
    double pairScaleBase = 0.4;  // before the opening, a pair's worth times base + points / pairScalePoints
    double pairScalePoints = 25;
    double singlePoint = 0.1;  // before the opening, each point of a lone card
    double pairBase = 3;      // two cards waiting for a third
    double pairOut = 0.8;     // each live card that would make the pair a meld
    double pairJokerOut = 0.3;
    double singleNear = 0.15;  // each live card that would make a lone card a pair
    double joker = 16;        // a joker in the hand
    double keptForTable = 6;  // before the opening: a lone card that fits a table meld
};

// The worth of any part of one hand, memoised over the parts (a bit mask of the hand's cards).
class HandWorth {
public:
    // live: how many of each kind may still come; fitsTable: per card of the hand
    HandWorth(const std::vector<int>& codes, const KindCounts& live, bool opened, const std::vector<bool>& fitsTable,
              const Weights& w = {});
    double worth(std::uint32_t mask);
    int size() const { return int(kinds_.size()); }
    std::uint32_t all() const { return size() >= 32 ? ~0u : (1u << size()) - 1; }
    // the melds of the hand, as kinds
    const std::vector<Meld>& melds() const { return melds_; }
    // the cards of meld m inside mask (the first copies of each kind), 0 when mask lacks one; but:
    // a kind the meld takes from elsewhere (a card drawn), -1 none
    std::uint32_t place(const Meld& m, std::uint32_t mask, int but = -1) const;
    // the most points disjoint melds inside mask make
    int meldPoints(std::uint32_t mask);
    // the most cards inside mask that go down: in disjoint melds, or alone onto a table meld
    int coverCards(std::uint32_t mask);
    // per kind that may come, the melds it would make with the hand's cards
    const std::vector<std::vector<Meld>>& meldsWithDraw();

private:
    double pairWorth(int a, int b) const;
    double singleWorth(int i) const;
    std::vector<int> kinds_;
    std::vector<std::vector<int>> copies_;  // per kind, the hand's places holding it
    std::vector<std::vector<int>> meldsWith_;  // per kind, the melds holding it
    std::vector<Meld> melds_;
    KindCounts live_;
    bool opened_;
    std::vector<bool> fitsTable_, fitsOnce_;
    Weights w_;
    std::vector<float> memo_;
    std::vector<short> pointsMemo_;
    std::vector<signed char> coverMemo_;
    std::vector<std::vector<Meld>> withDraw_;
    bool withDrawDone_ = false;
    KindCounts counts_{};
};

}  // namespace play::shape
