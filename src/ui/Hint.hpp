#pragma once

#include <cstddef>
#include <vector>

#include "card/CardRecord.hpp"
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

}  // namespace hint

// The hint control ("Suggerimento") and the A key: the first press selects the hint's cards in the
// hand (or says there is none), a second press while they are still what is selected lowers them.
// Only on the person's turn, after the draw.
class BtnSuggerimento : public Component {
public:
    MgrGame* mgrGame = nullptr;

    void suggerisci();

private:
    std::vector<Card*> hinted_;
};
