#pragma once

#include <vector>

#include "card/CardRecord.hpp"
#include "platform/Component.hpp"

class Card;
class ScreenFit;

// One player's hand: the cards the seat holds, in display order, laid out in a row (south, north)
// or a column (west, east) from the anchor (xPl, yPl). The list points at cards the scene owns;
// taking a card out never destroys it, only resetDeck does. Cards are matched by identity (value,
// suit and back), never by object.
class DeckPl : public Component {
public:
    float xPl = 0, yPl = 0;
    int orientamento = -1;  // 1 south, 2 west, 3 north, 4 east
    std::vector<Card*> myDeck;

    void intDeck(float x, float y, int orient);

    // adding and laying out
    void addCard(Card* c, bool ev);
    void addCard(Card* c) { addCard(c, true); }
    // 1 by value, 2 by suit, anything else by on-screen position
    void reSort(int tipoOrder);
    void reSort() { addCard(nullptr, false); }
    // distance between neighbouring cards for a hand of n cards
    float stepFor(int n) const;
    // How far the row lies from its anchor in y: the south and north hands move out towards the
    // screen's edges on windows narrower than the table (ScreenFit's spread).
    float anchorShift();
    // follows a change of the spread (a resize) by moving the row that is laid out
    void update(float deltaTime, float timeSinceStart) override;

    // reading
    int getNunCardDeck() const { return int(myDeck.size()); }
    std::vector<Card*>& getAllCards() { return myDeck; }
    std::vector<Card*> getCardSel() const;

    // removing
    void removeCardSel();
    void removeCard(const CardRecord* c);
    void removeCardGio(const std::vector<Card*>& cs);
    void removeCardGio(const std::vector<CardRecord*>& cs);
    void resetDeck();
    void resetBckEvidence();

    // comparers: negative when the first card comes first
    static int sortByValore(const Card* c, const Card* c1);
    static int sortBySeme(const Card* c, const Card* c1);
    int sortByPosition(const Card* c1, const Card* c2) const;

private:
    const ScreenFit* fit_ = nullptr;
    bool fitLooked_ = false;
    float laidShift_ = 0;  // the shift the row was laid out with
};
