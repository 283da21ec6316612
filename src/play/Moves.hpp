#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "play/Position.hpp"

// The moves of a turn as functions of a position. Each is made by the seat whose turn it is and gives
// the new position, or a refusal and its reason with the position unchanged.
namespace play {

enum class MoveKind { Draw, Take, Lay, LayOff, Exchange, Throw };

struct Move {
    MoveKind kind = MoveKind::Draw;
    int column = -1;         // LayOff, Exchange
    std::vector<int> cards;  // codes: the cards chosen (Lay, LayOff), the card given (Exchange, Throw)
    bool operator==(const Move&) const = default;
};

enum class Refusal {
    None,
    NoTurn,          // nobody's turn: the game has not begun or is over
    AlreadyDrawn,    // one card a turn from the stock or the pile
    NotDrawn,        // draw first
    NotOpened,       // the pile, lay-offs and jokers wait for the opening
    EmptyPile,
    NoCards,         // nothing chosen
    NotInHand,       // a card the seat does not hold
    KeepOneToThrow,  // the turn ends with a throw: a card must stay, other than the one taken from the pile
    InvalidPlay,     // no melds, or an opening under 40
    InvalidLayOff,   // the column with the cards is no meld the table may hold
    NoColumn,
    NoJoker,         // the card frees no joker of that column
    ThrowBack,       // the card just taken from the pile cannot be thrown in the same turn
};
const char* refusalName(Refusal r);

struct Result {
    Refusal refusal = Refusal::None;
    bool ok() const { return refusal == Refusal::None; }
};

// In place: p changes only when the move is accepted.
Result apply(Position& p, const Move& m);
// The new position, or the refusal.
struct Outcome {
    std::optional<Position> position;
    Refusal refusal = Refusal::None;
};
Outcome play(const Position& p, const Move& m);

// The index of the joker of column col that card code frees (the column staying a meld), or -1.
int exchangeIndex(const Position& p, int col, int code);

// a move as one line of text ("draw", "take", "lay 7a 7b 7c", "layoff 2 8d", "exchange 1 Qc",
// "throw Kd.1"), and back
std::string toText(const Move& m);
std::optional<Move> parseMove(std::string_view line);

}  // namespace play
