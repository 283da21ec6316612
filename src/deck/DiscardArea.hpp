#pragma once

#include <cstddef>
#include <vector>

#include "platform/Component.hpp"

class Card;
class DeckPl;
class MgrGame;

// The discard pile, bottom first and top last. Its cards are face up, not selectable and marked as
// discarded, so a press on one is a press on the pile. Later discards draw above earlier ones.
class DiscardArea : public Component {
public:
    float xDiscard = 6.0f;
    float yDiscard = -1.85f;  // as the stock (DeckCard::Y_PLAY)
    static constexpr int IDX_ORDER_VALUE = 10;  // sorting order of a game's first discard

    std::vector<Card*> disCards;
    MgrGame* mgrGame = nullptr;
    int idxOrder = IDX_ORDER_VALUE;

    void setMgrGame(MgrGame* mgr);
    // isVertical for a card thrown from the west or east seat, whose hand cards lie across
    void discardCard(Card* c, bool isVertical);
    // takes the top card off the pile and sends it into a hand; none when the pile is empty
    Card* getDiscardCard(float xNew, float yNew, int orienta, bool isVisible, bool isSelect, DeckPl* deck);
    Card* lookDiscardCard() const { return disCards.empty() ? nullptr : disCards.back(); }
    void reset();
    void resetIdxOrder() { idxOrder = IDX_ORDER_VALUE; }

    // The top cards lie fanned to the left, each showing its corner, so the last discards can be
    // read; the ones under them stay beneath the last of the fan.
    static constexpr int FAN_CARDS = 3;
    static constexpr float FAN_STEP = 0.34f;
    float fanX(std::size_t index) const;
    void update(float deltaTime, float timeSinceStart) override;
};
