/*
 * Keeps the pile as a list whose back is its top card. discardCard prepares a card and glides it
 * in, getDiscardCard sends the top one to a hand, and update places the cards at rest in the fan.
 * reset empties the pile but leaves idxOrder as it is, so a fresh count needs resetIdxOrder too.
 */
#include "deck/DiscardArea.hpp"

#include <algorithm>

#include "card/Card.hpp"
#include "deck/DeckCard.hpp"
#include "platform/Engine.hpp"
#include "platform/Prefs.hpp"

namespace {
constexpr float kPileSpeed = 0.45f;
constexpr float kTakeSpeed = 3.0f;
}  // namespace

void DiscardArea::setMgrGame(MgrGame* mgr) {
    const bool w1280 = isLayout1280(engine().prefs().getInt("whCurr"));
    xDiscard = w1280 ? 5.5f : 6.0f;
    yDiscard = DeckCard::Y_PLAY;
    mgrGame = mgr;
}

void DiscardArea::discardCard(Card* c, bool isVertical) {
    c->setDiscard(true);
    c->setIsSelect(false);
    c->setVisible(true);
    if (isVertical) c->setVertical();
    c->setSortingOrder(idxOrder++);
    c->moveCard(xDiscard, yDiscard, kPileSpeed, false);
    disCards.push_back(c);
}

Card* DiscardArea::getDiscardCard(float xNew, float yNew, int orienta, bool isVisible, bool isSelect, DeckPl* deck) {
    if (disCards.empty()) return nullptr;
    Card* top = disCards.back();
    top->setIsSelect(isSelect);
    top->setDiscard(false);
    top->setVisible(isVisible);
    top->setOrienta(orienta);
    top->addCardDeck(xNew, yNew, kTakeSpeed, false, deck);
    disCards.pop_back();
    return top;
}

float DiscardArea::fanX(size_t index) const {
    // An index past the end of a filled pile counts as the top. With five cards the top lies at
    // xDiscard, the next 0.34 to its left, and the lower three share the place 0.68 to the left.
    const size_t fromTop = disCards.size() - 1 - std::min(index, disCards.size() - 1);
    return xDiscard - FAN_STEP * float(std::min(fromTop, size_t(FAN_CARDS - 1)));
}

void DiscardArea::update(float, float) {
    // a card still gliding in keeps its glide; the others move along as the pile grows or shrinks
    for (size_t i = 0; i < disCards.size(); ++i) {
        Card* c = disCards[i];
        if (c->isMoveOn() || c->isMoving || c->isDrag) continue;
        const float x = fanX(i);
        if (c->myObj->localPosition.x != x || c->myObj->localPosition.y != yDiscard) c->positionCard(x, yDiscard);
    }
}

void DiscardArea::reset() {
    for (Card* c : disCards) c->removeMe();
    disCards.clear();
}
