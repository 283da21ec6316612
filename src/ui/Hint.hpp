#pragma once

#include <cstddef>
#include <vector>

#include "card/CardRecord.hpp"
#include "play/Position.hpp"
#include "platform/Component.hpp"

class Card;
class MgrGame;

// Hints: the melds the computer's own search would lay now from the person's hand, at least 40
// before the opening and always a card left to throw. Only the person's own cards are searched.
namespace hint {

// indices into hand of the cards to select, in hand order; none when the search finds nothing.
// taken: the card of hand taken from the pile in this turn, which may not be the only card left (the
// search is then made again without it, as the computer's is). Judges copies: the search writes on
// jokers and aces.
std::vector<std::size_t> findHint(const std::vector<const CardRecord*>& hand, bool opened,
                                  const CardRecord* taken = nullptr);

// The card to throw when nothing is to be laid: the computer's own choice for the seat as it stands
// (cards that a table meld would take are kept while the seat has not opened, as the computer keeps
// them). The one place the hint asks for a throw, so a stronger player can stand behind it. 0 for
// none (not the seat's turn, or no card drawn yet).
int throwHint(const play::Position& p, int seat);

}  // namespace hint

// The hint control ("Suggerimento") and the A key: the first press selects the hint's cards in the
// hand, or, with nothing to lay, the card to throw (and says which); a second press while they are
// still what is selected lowers them.
// Only on the person's turn, after the draw.
class BtnSuggerimento : public Component {
public:
    MgrGame* mgrGame = nullptr;

    void suggerisci();

private:
    std::vector<Card*> hinted_;
};
