#pragma once

#include <array>
#include <string>
#include <vector>

#include "card/CardRecord.hpp"

// The game in play as one value: everything that decides what may happen next, nothing of how it
// looks. Seats: 0 south (the person), 1 west, 2 north, 3 east; with two players only 0 and 2 play.
namespace play {

struct SeatState {
    std::vector<CardRecord> hand;  // in hand order
    bool opened = false;           // has laid its opening
    bool drawn = false;            // has taken its card in this turn (kept until its next turn)
    int turns = 0;                 // turns given to the seat in this game
    int takenFromPile = 0;         // code of the card taken from the pile in this turn, 0 none
    // what every seat saw this seat do with the pile, in order: the cards it threw and those it took
    std::vector<int> thrown, taken;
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

    bool operator==(const Position&) const = default;
};

inline bool inPlay(int seat, int players) { return players == 4 || seat == 0 || seat == 2; }
inline int nextSeat(int seat, int players) {
    if (players == 4) return seat >= 3 ? 0 : seat + 1;
    return seat == 0 ? 2 : 0;
}

inline constexpr int kHandSize = 13;

// The deal of a number (1..999999): shuffle, thirteen cards to each seat in play one pass at a time
// starting with the seat that begins, the first discard turned up, the first turn given.
Position deal(int dealNumber, int players);
// The same from a stock given top first (tests, tools); first is the seat that begins.
Position dealFrom(std::vector<int> stock, int players, int first, int dealNumber = 0);

// Gives the turn to seat s: its draw flag and pile mark cleared, its turn counted.
void giveTurn(Position& p, int s);

// Every one of the 108 cards exactly once, every column a meld of at most 13 cards, the turn and the
// flags in range. Empty when sound.
std::string checkPosition(const Position& p);

}  // namespace play
