#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "card/CardToken.hpp"
#include "rules/CardList.hpp"

namespace hands {

// Test hands are kept as card identities; each engine under test gets its own card records made
// from them, so that what one engine writes on a joker cannot leak into the other's answer.

// The card of a card code 1..108: codes above 54 are the second pack.
CardId cardOfCode(int code);
std::vector<CardId> fullDeck();  // all 108 cards in code order

struct Hand {
    std::string label;             // where the hand comes from: a seed and index, or a line of a file
    std::vector<CardId> cards;     // in hand order
    bool opened = false;
    std::vector<CardId> others;    // every card not in the hand, in the order of the deck left over
};

// Owns card records and hands them out as lists. A deque never moves what it holds, so the
// pointers in the lists stay good until clear().
class CardPool {
public:
    CardRecord* make(const CardId& id);
    CardList make(const std::vector<CardId>& ids);
    void clear() { cards_.clear(); }

private:
    std::deque<CardRecord> cards_;
};

// A small generator pinned here rather than taken from <random>, whose distributions differ
// between standard libraries: a seed must deal the same hands everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    int below(int n);  // 0 .. n-1
    bool coin() { return (next() & 1) != 0; }

private:
    std::uint64_t state_;
};

// Deals hands as the game does: a shuffled 108-card deck, 13 cards, or 13 plus the top discard, or 14
// after a draw; opened or not, each with even odds.
class HandGenerator {
public:
    explicit HandGenerator(std::uint64_t seed) : seed_(seed), random_(seed) {}
    Hand next();

private:
    std::uint64_t seed_;
    Random random_;
    int count_ = 0;
};

// A file of hands, one a line: "opened", "closed" or "both", then card tokens, then an optional
// "# label". Blank lines and lines starting with '#' are skipped. A bad line stops the load with
// a message naming it.
bool loadHands(const std::string& path, std::vector<Hand>& out, std::string& error);
std::string hardHandsPath();  // the hard hands kept beside this file

std::string tokens(const std::vector<CardId>& ids);
std::string tokens(const CardList& cs);

}  // namespace hands
