#pragma once

// Positions written as card tokens, for the tests of the game in play.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "card/CardToken.hpp"
#include "play/CardCodes.hpp"
#include "play/Moves.hpp"
#include "play/Position.hpp"
#include "play/PositionJson.hpp"
#include "play/Rules.hpp"
#include "rules/Scala40.hpp"

namespace play {
inline void PrintTo(const Position& p, std::ostream* os) { *os << positionJson(p); }
}  // namespace play

namespace playtest {

inline std::vector<int> codes(const std::string& text) {
    std::istringstream in(text);
    std::vector<int> out;
    std::string t;
    while (in >> t) {
        const auto id = parseCardToken(t);
        EXPECT_TRUE(id.has_value()) << t;
        if (id) out.push_back(play::codeOf(id->valore, id->seme, id->dorso));
    }
    return out;
}

inline std::vector<CardRecord> records(const std::string& text) {
    std::vector<CardRecord> out;
    for (int c : codes(text)) out.push_back(play::recordOf(c));
    return out;
}

inline std::string tokens(const std::vector<CardRecord>& cs) {
    std::string out;
    for (const CardRecord& c : cs) out += (out.empty() ? "" : " ") + cardToken(c);
    return out;
}

// A column laid as the game lays a meld: checked in value order, jokers and aces frozen, shown by what
// its cards stand for.
inline play::Column laid(const std::string& text) {
    play::Column col = records(text);
    CardList l = play::pointersTo(col);
    Scala40::sortListByValore(l);
    EXPECT_GT(Scala40::chkCombinaziona(l), 0) << text;
    for (CardRecord& c : col) c.setValoreOrdFreez();
    Scala40::sortListByAppoggio(l);
    play::Column out;
    for (CardRecord* r : l) out.push_back(*r);
    return out;
}

// A sound position: seat `seat` to play with the given hand and table; every other card goes to the
// other seats in play and the stock, with pileTop on the pile.
inline play::Position position(int players, int seat, const std::string& hand, const std::vector<std::string>& table,
                               const std::string& pileTop = "", bool opened = true, bool drawn = false) {
    play::Position p;
    p.players = players;
    p.first = seat;
    std::vector<bool> used(play::kNumCards + 1, false);
    p.seats[size_t(seat)].hand = records(hand);
    for (int c : codes(hand)) used[size_t(c)] = true;
    for (const std::string& t : table) {
        p.table.push_back(laid(t));
        for (int c : codes(t)) used[size_t(c)] = true;
    }
    if (!pileTop.empty()) {
        p.pile = records(pileTop);
        for (int c : codes(pileTop)) used[size_t(c)] = true;
    }
    int other = play::nextSeat(seat, players);
    for (int c = 1; c <= play::kNumCards; ++c) {
        if (used[size_t(c)]) continue;
        if (other != seat && p.seats[size_t(other)].hand.size() < 13) {
            p.seats[size_t(other)].hand.push_back(play::recordOf(c));
            if (p.seats[size_t(other)].hand.size() == 13) other = play::nextSeat(other, players);
        } else {
            p.stock.push_back(c);
        }
    }
    p.current = seat;
    p.seats[size_t(seat)].opened = opened;
    p.seats[size_t(seat)].drawn = drawn;
    p.seats[size_t(seat)].turns = 1;
    EXPECT_EQ(play::checkPosition(p), "");
    return p;
}

inline play::Move move(play::MoveKind k, const std::string& cards = "", int column = -1) {
    return play::Move{k, column, codes(cards)};
}

// A move's sentences: the seat in turn and its position (position() above), the move, and what the
// log writes and the voice says of it.
struct SentenceCase {
    const char* name;
    int seat;
    std::string hand;
    std::vector<std::string> table;
    std::string pile;
    bool opened, drawn;
    play::Move move;
    const char* written;
    const char* spoken;
    play::Position before() const { return position(4, seat, hand, table, pile, opened, drawn); }
};

}  // namespace playtest
