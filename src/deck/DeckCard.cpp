/*
 * Keeps the undealt codes in a list whose front is the top, with the stock's picture, count text
 * and place matched to it. initMano shuffles and stands the stock at the centre, getDeckPl then
 * takes the hands through getNextCard, and startMano moves it to its place for play with the count
 * shown. A press asks MgrGame for a card instead of taking one here.
 */
#include "deck/DeckCard.hpp"

#include "deck/UtilGame.hpp"
#include "play/DealNumber.hpp"
#include "game/MgrGame.hpp"
#include "platform/Engine.hpp"
#include "platform/Prefs.hpp"

namespace {
constexpr int ORDER_AT_START = 9;   // above the table, below the dealt cards
constexpr int ORDER_IN_PLAY = -47;  // under every card and meld
constexpr float X_AWAY = 9000;      // far outside the table, between games
}  // namespace

void DeckCard::start() { placeForPlay(); }

void DeckCard::placeForPlay() {
    xDeckGame = isLayout1280(engine().screen().currentResolutionWidth) ? X_DECK_1280 : 7.7f;
}

void DeckCard::initDeckCard(MgrGame* mgr) {
    // a resumed game puts its cards at the stock before the scene's first frame starts it
    placeForPlay();
    mgrGame = mgr;
    myObj->sortingOrder = ORDER_AT_START;
}

void DeckCard::positionDeck(float x, float y) { myObj->localPosition = {x, y, 0}; }

void DeckCard::setCountText(const std::string& s) {
    if (myCount && myCount->text) myCount->text->text = s;
}

void DeckCard::preparaDeck(int dealNumber) {
    // A number that DealNumber refuses falls back to the engine's generator.
    cardDeck = DealNumber::valid(dealNumber) ? DealNumber::shuffle(dealNumber) : shuffledCodes(engine().random());
    valFirstCard = cardDeck.front();
}

void DeckCard::initMano(int dealNumber) {
    preparaDeck(dealNumber);
    displayDorso(valFirstCard);
    positionDeck(0, 0);
    setCountText("");
}

std::vector<std::vector<int>> DeckCard::getDeckPl(int numPl, int numCardPl) {
    // Filled pass by pass: with three hands the first four codes go to m[0][0], m[1][0], m[2][0]
    // and m[0][1]. If the stock runs out, the remaining places hold -1.
    std::vector<std::vector<int>> m(static_cast<size_t>(numPl), std::vector<int>(static_cast<size_t>(numCardPl)));
    for (int i = 0; i < numCardPl; ++i)
        for (int j = 0; j < numPl; ++j) m[j][i] = getNextCard(false);
    return m;
}

int DeckCard::getNextCard(bool visCount) {
    if (cardDeck.empty()) return -1;
    const int code = cardDeck.front();
    cardDeck.erase(cardDeck.begin());
    if (visCount) setCountText(std::to_string(cardDeck.size()));
    // the last card gone, the stock keeps the picture it had
    if (!cardDeck.empty()) displayDorso(cardDeck.front());
    return code;
}

void DeckCard::displayDorso(int valCard) {
    // Code 60 in card colour 1 gives 1 + 2 = 3, the last of the four backs.
    int index = valCard > UtilGame::CARDS_PER_PACK ? 1 : 0;
    if (engine().prefs().getInt("selectedCardsColor") == 1) index += 2;
    myObj->sprite = deck[size_t(index)];
}

void DeckCard::startMano() {
    positionDeck(xDeckGame, yDeckGame);
    setCountText(std::to_string(cardDeck.size()));
    myObj->sortingOrder = ORDER_IN_PLAY;
}

void DeckCard::resetMano() {
    positionDeck(X_AWAY, 0);
    setCountText("");
}

void DeckCard::onPress() {
    if (!mgrGame || mgrGame->GetIsCurrPlayerAutomatic()) return;
    mgrGame->getNextCard(true);
}
