#pragma once

#include <array>
#include <vector>

#include "play/CardCodes.hpp"
#include "play/Level.hpp"
#include "play/Moves.hpp"
#include "play/Position.hpp"

// The computer's decisions, as functions of what its seat can see: its own hand, the table, the pile
// (every discard still on it), the other seats' card counts and the size of the stock. They never
// see a position, so no hidden card can change them.
namespace play {

// A view into a position that shows only what the seat sees; it lives as long as the position.
struct SeatView {
    int seat = 0;
    int players = 2;
    const std::vector<CardRecord>* handPtr = nullptr;
    bool opened = false;
    bool drawn = false;
    int takenFromPile = 0;
    const std::vector<Column>* tablePtr = nullptr;
    const std::vector<CardRecord>* pilePtr = nullptr;  // bottom first
    std::array<int, 4> handCounts{};
    std::array<bool, 4> openedSeats{};
    int stockCount = 0;
    int matchLimit = 0;  // in a match, with the points every seat carries
    std::array<int, 4> carried{};
    // every seat's throws and takes from the pile, as all seats saw them
    std::array<const std::vector<int>*, 4> thrownPtr{}, takenPtr{};
    HouseRules rules;  // the house rules of the hand, known to every seat

    const std::vector<CardRecord>& hand() const { return *handPtr; }
    const std::vector<Column>& table() const { return *tablePtr; }
    const std::vector<CardRecord>& pile() const { return *pilePtr; }
    const std::vector<int>& thrown(int s) const { return *thrownPtr[size_t(s)]; }
    const std::vector<int>& taken(int s) const { return *takenPtr[size_t(s)]; }
};

SeatView viewOf(const Position& p, int seat);

namespace computer {

// Take the top discard (only once opened, and only when it makes a meld with the hand, fits a table
// meld or frees a table joker), or draw from the stock.
bool takesDiscard(const SeatView& v);
// The column whose joker the card frees, -1 for none.
int exchangeColumn(const SeatView& v, int code);
// The cards to lay as melds (the opening at 40), in hand order; none for no play.
std::vector<int> meldCards(const SeatView& v);
// The first column the card can be laid off onto, -1 for none (whether or not the seat has opened).
int layOffColumn(const SeatView& v, int code);
// The first column a card (any card: the pile's top too) fits as a lay-off, -1 for none; the first
// column whose joker it frees, -1 for none.
int firstFittingColumn(const std::vector<Column>& table, const CardRecord& c);
int firstJokerColumn(const std::vector<Column>& table, const CardRecord& c);
// The card to throw: the least worth keeping. keptForLater: cards that fit a table meld but were
// kept because the seat has not opened.
int throwChoice(const SeatView& v, const std::vector<int>& keptForLater);
// Under "chiusura in mano", before the opening: every card of the hand but one in melds of any worth,
// in hand order; none when the hand does not go down whole.
std::vector<int> wholeHandCards(const SeatView& v);
// A card the seat in turn may throw under the house rules in force, 0 for none (the first in hand order).
int throwableCard(const Position& p);

// Whether the seat in turn takes the pile's top: takesDiscard, and under "scarto da calare" only when
// the turn can use it.
inline bool choosesTake(const Position& p);
inline bool takeGoesDown(const Position& p);
// The turn from its draw to its throw (see playComputerTurn).
template <class OnMove>
void playAfterDraw(Position& p, OnMove&& onMove);
template <class TryMove>
void useTakenCard(Position& p, TryMove& tryMove);

}  // namespace computer

// One computer turn played out on the position, move after move, in the order and with the checks
// the game's computer seats follow. Each accepted move is passed to onMove with the position after
// it. Ends with the throw, or with the game's end.
template <class OnMove>
void playComputerTurn(Position& p, OnMove&& onMove);
// The same at a level: Principiante as above, Esperto by its plan of the turn.
template <class OnMove>
void playComputerTurn(Position& p, OnMove&& onMove, Level level);

// the expert's decisions (play/Expert.hpp), which the turn above calls
namespace expert {
bool takesDiscard(const SeatView& v);
std::vector<Move> planTurn(const SeatView& v);
}  // namespace expert

}  // namespace play

#include "play/ComputerTurn.inl"
