#pragma once

#include <array>
#include <string>
#include <vector>

#include "card/CardRecord.hpp"
#include "play/Match.hpp"

// The game in play as one value: everything that decides what may happen next, nothing of how it
// looks. Seats: 0 south (the person), 1 west, 2 north, 3 east; with two players only 0 and 2 play,
// with three 0, 1 and 3 (north stays empty, so the three face each other across the table).
namespace play {

struct SeatState {
    std::vector<CardRecord> hand;  // in hand order
    bool opened = false;           // has laid its opening
    bool drawn = false;            // has taken its card in this turn (kept until its next turn)
    int turns = 0;                 // turns given to the seat in this game
    int takenFromPile = 0;         // code of the card taken from the pile in this turn, 0 none
    // what every seat saw this seat do with the pile, in order: the cards it threw and those it took
    std::vector<int> thrown, taken;
    bool wholeHandLaid = false;    // laid all its hand but one before opening, in this turn ("chiusura in mano")
    bool operator==(const SeatState&) const = default;
};

using Column = std::vector<CardRecord>;

struct Position {
    int dealNumber = 0;
    int players = 2;
    int first = 0;        // the seat that began
    int current = -1;     // whose turn, -1 nobody (the game has not begun or is over)
    int personTurns = 0;  // turns the person has been given
    std::vector<int> stock;         // codes, top first
    std::vector<CardRecord> pile;   // bottom first
    std::vector<Column> table;      // columns 0, 1, 2, ... in the order laid
    std::array<SeatState, 4> seats;
    // in a match: the limit and the points each seat carries into this hand (0 for a single hand)
    int matchLimit = 0;
    std::array<int, 4> carried{};
    bool over = false;
    int winner = -1;  // the seat that emptied its hand; -1 with the game over means the stock ran out
    // a match's seats out (bit per seat): dealt no cards, skipped by the turn
    unsigned seatsOut = 0;
    HouseRules rules;     // the house rules the hand is played under
    bool closedInHand = false;  // the winner laid its whole hand in one turn before opening ("chiusura in mano")

    bool operator==(const Position&) const = default;
};

// 2, 3 or 4; anything else plays as two
inline int tableSize(int players) { return players == 3 || players == 4 ? players : 2; }
inline bool inPlay(int seat, int players) {
    if (seat < 0 || seat > 3) return false;
    switch (tableSize(players)) {
    case 4: return true;
    case 3: return seat != 2;
    default: return seat == 0 || seat == 2;
    }
}
// the next seat in play after seat, round the table
inline int nextSeat(int seat, int players) {
    for (int step = 1; step <= 4; ++step) {
        const int s = (seat + step) % 4;
        if (inPlay(s, players)) return s;
    }
    return 0;
}
// The seats in play in turn order as indices 0..players-1 (the deal and the owner index of the scene
// count them so) and back.
inline int seatOfIndex(int index, int players) {
    switch (tableSize(players)) {
    case 4: return index;
    case 3: return index == 2 ? 3 : index;
    default: return index == 1 ? 2 : 0;
    }
}
inline int indexOfSeat(int seat, int players) {
    switch (tableSize(players)) {
    case 4: return seat;
    case 3: return seat == 3 ? 2 : seat;
    default: return seat == 2 ? 1 : 0;
    }
}

// in play in this hand: at the table and not out of the match
inline bool inPlay(const Position& p, int seat) {
    return inPlay(seat, p.players) && !(seat >= 0 && seat < 4 && (p.seatsOut >> seat) & 1u);
}
inline int nextSeat(const Position& p, int seat) {
    for (int step = 1; step <= 4; ++step) {
        const int s = (seat + step) % 4;
        if (inPlay(p, s)) return s;
    }
    return seat;
}
inline int seatsInPlay(const Position& p) {
    int n = 0;
    for (int s = 0; s < 4; ++s) n += inPlay(p, s) ? 1 : 0;
    return n;
}

inline constexpr int kHandSize = 13;

// The deal of a number (1..999999): shuffle, thirteen cards to each seat in play one pass at a time
// starting with the seat that begins, the first discard turned up, the first turn given.
Position deal(int dealNumber, int players);
// The same from a stock given top first (tests, tools); first is the seat that begins. seatsOut: a
// match's seats out, dealt nothing. With "jolly scoperto rimesso" a joker turned up as the first
// discard goes back into the stock at a place drawn from the deal's number, and the next card is
// turned up.
Position dealFrom(std::vector<int> stock, int players, int first, int dealNumber = 0, unsigned seatsOut = 0,
                  const HouseRules& rules = {});
// A hand of a match: the deal's shuffle, the seat that begins given by the match.
Position dealHand(int dealNumber, int players, int first, unsigned seatsOut, const HouseRules& rules);

// Gives the turn to seat s: its draw flag and pile mark cleared, its turn counted.
void giveTurn(Position& p, int s);
// The first discard from the stock's top onto the pile (see dealFrom for the joker's rule).
void turnUpFirstDiscard(Position& p);
// "jolly scoperto rimesso": while the stock's top (the card to turn up) is a joker, it goes back at
// a place drawn from the deal's number
void putBackTurnedJoker(std::vector<int>& stock, int dealNumber);

// Every one of the 108 cards exactly once, every column a meld of at most 13 cards, the turn and the
// flags in range. Empty when sound.
std::string checkPosition(const Position& p);

}  // namespace play
