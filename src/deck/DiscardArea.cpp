#include "deck/DiscardArea.hpp"

#include "card/Card.hpp"
#include "platform/Engine.hpp"
#include "platform/Prefs.hpp"

namespace {
constexpr float kPileSpeed = 0.45f;
constexpr float kTakeSpeed = 3.0f;
}  // namespace

void DiscardArea::setMgrGame(MgrGame* mgr) {
    const bool w1280 = isLayout1280(engine().prefs().getInt("whCurr"));
    xDiscard = w1280 ? 5.5f : 6.0f;
    yDiscard = -2.1f;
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

void DiscardArea::reset() {
    for (Card* c : disCards) c->removeMe();
    disCards.clear();
}
