/*
 * Keeps one hand as an ordered list of cards and turns that order into positions on the table.
 * addCard is the single place that lays out the whole hand, and both reSort forms end in it with a
 * null card. The remove methods change only the list, so the gap they leave stays until the next
 * layout. Between layouts, update shifts the cards when the window's spread changes, measured
 * against the shift that addCard stored in laidShift_.
 */
#include "deck/DeckPl.hpp"

#include <algorithm>

#include "card/Card.hpp"
#include "platform/Engine.hpp"
#include "ui/ScreenFit.hpp"

namespace {

int compare(float a, float b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

void DeckPl::intDeck(float x, float y, int orient) {
    xPl = x;
    yPl = y;
    orientamento = orient;
}

float DeckPl::stepFor(int n) const {
    if (orientamento == 2 || orientamento == 4) {
        // Longer columns get a smaller step so that their length grows slowly: 7 cards span 6 x
        // 1.0 = 6.0 units, 10 cards 9 x 0.75 = 6.75 and 14 cards 13 x 0.52 = 6.76.
        if (n < 8) return 1.0f;
        if (n == 8) return 0.9f;
        if (n <= 10) return 0.75f;
        return 0.52f;
    }
    if (orientamento == 1) {
        // the person's row is laid out closer on a 1280-pixel screen
        if (isLayout1280(engine().screen().currentResolutionWidth)) {
            if (n == 14) return 1.2f;
            if (n == 13) return 1.3f;
            if (n == 12) return 1.4f;
            return 1.5f;
        }
        if (n == 14) return 1.3f;
        if (n == 13) return 1.4f;
        return 1.5f;
    }
    if (n >= 12) return 1.1f;
    if (n >= 10) return 1.3f;
    return 1.5f;
}

float DeckPl::anchorShift() {
    if (orientamento != 1 && orientamento != 3) return 0;
    // The scene is searched once, even if it holds no ScreenFit, but the spread is read anew on
    // each call so that a resize is noticed.
    if (!fitLooked_) {
        fit_ = ScreenFit::of(gameObject()->scene());
        fitLooked_ = true;
    }
    const float s = fit_ ? fit_->spread() : 0.0f;
    return orientamento == 1 ? -s : s;
}

void DeckPl::update(float, float) {
    // Only the difference is applied: a south row laid out with -0.2 whose spread is now 0.5 moves
    // by -0.3.
    const float dy = anchorShift() - laidShift_;
    if (dy == 0) return;
    laidShift_ += dy;
    // a card held or gliding is placed by its own motion
    for (Card* k : myDeck)
        if (!k->isDrag && !k->isMoving) k->myObj->localPosition.y += dy;
}

void DeckPl::addCard(Card* c, bool ev) {
    // a card the row already holds (an undo put it back while it was on its way) is only laid out
    if (c && std::find(myDeck.begin(), myDeck.end(), c) != myDeck.end()) c = nullptr;
    if (c) {
        // only the card that arrived last is highlighted
        for (Card* o : myDeck) o->setEvidence(false);
        myDeck.push_back(c);
        if (ev && c->isVisible()) c->setEvidence(true);
        if (orientamento == 2 || orientamento == 4) c->setVertical();
    }
    const bool vertical = orientamento == 2 || orientamento == 4;
    const float step = stepFor(int(myDeck.size()));
    // Stored so that update measures later changes from this layout.
    laidShift_ = anchorShift();
    const float y = yPl + laidShift_;
    for (size_t i = 0; i < myDeck.size(); ++i) {
        Card* k = myDeck[i];
        const float d = step * float(i);
        if (vertical) k->positionCard(xPl, y - d);
        else k->positionCard(xPl + d, y);
        // Later cards draw above earlier ones where they overlap, from order 20 upwards.
        k->setSortingOrder(20 + int(i));
        k->refreshBckEvidence();
    }
}

void DeckPl::reSort(int tipoOrder) {
    // Two copies of one card compare equal; the first pack's copy goes first, so that a hand sorts
    // the same with every standard library. Equal positions keep the hand's order.
    auto byDorso = [](const Card* a, const Card* b) { return a->dorso < b->dorso; };
    if (tipoOrder == 1) {
        std::stable_sort(myDeck.begin(), myDeck.end(), [&](const Card* a, const Card* b) {
            int r = sortByValore(a, b);
            return r != 0 ? r < 0 : byDorso(a, b);
        });
    } else if (tipoOrder == 2) {
        std::stable_sort(myDeck.begin(), myDeck.end(), [&](const Card* a, const Card* b) {
            int r = sortBySeme(a, b);
            return r != 0 ? r < 0 : byDorso(a, b);
        });
    } else {
        std::stable_sort(myDeck.begin(), myDeck.end(),
                         [this](const Card* a, const Card* b) { return sortByPosition(a, b) < 0; });
    }
    // The null card adds nothing and only places the hand in its new order.
    addCard(nullptr, true);
}

std::vector<Card*> DeckPl::getCardSel() const {
    std::vector<Card*> out;
    for (Card* c : myDeck)
        if (c->isSelect()) out.push_back(c);
    return out;
}

void DeckPl::removeCardSel() {
    std::erase_if(myDeck, [](const Card* c) { return c->isSelect(); });
}

void DeckPl::removeCard(const CardRecord* c) {
    // Takes out the first card with the same identity and leaves the list alone if there is none;
    // c itself must not be null.
    auto it = std::find_if(myDeck.begin(), myDeck.end(), [c](const Card* k) { return k->sameCard(*c); });
    if (it != myDeck.end()) myDeck.erase(it);
}

void DeckPl::removeCardGio(const std::vector<Card*>& cs) {
    for (const Card* c : cs) removeCard(c);
}

void DeckPl::removeCardGio(const std::vector<CardRecord*>& cs) {
    for (const CardRecord* c : cs) removeCard(c);
}

void DeckPl::resetDeck() {
    for (Card* c : myDeck) c->removeMe();
    myDeck.clear();
}

void DeckPl::resetBckEvidence() {
    for (Card* c : myDeck) c->setEvidence(false);
}

// Suits decide only between equal values: the 7 of suit 1 comes before the 7 of suit 3, and both
// before the 8 of suit 0.
int DeckPl::sortByValore(const Card* c, const Card* c1) {
    if (c->valore != c1->valore) return c->valore < c1->valore ? -1 : 1;
    return c->seme < c1->seme ? -1 : c->seme > c1->seme ? 1 : 0;
}

// Jokers carry suits 5 and 6, so they land behind the four ordinary suits.
int DeckPl::sortBySeme(const Card* c, const Card* c1) {
    if (c->seme != c1->seme) return c->seme < c1->seme ? -1 : 1;
    return c->valore < c1->valore ? -1 : c->valore > c1->valore ? 1 : 0;
}

int DeckPl::sortByPosition(const Card* c1, const Card* c2) const { return compare(c1->xPosition(), c2->xPosition()); }
