#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Sprite.hpp"

class GameObject;
class MgrGame;

// The stock: the codes of the cards not yet dealt or drawn, top first. It shows the back of its top
// card and, during play, how many cards are left; a press on it is the person's draw.
//
// Its place for play (drawn cards appear there too) follows the scene's layout width; during the
// deal it stands at the table's centre and between games far off the table.
class DeckCard : public Component {
public:
    float xDeckGame = 7.7f;
    // the stock and the pile stand this high: a selected card of the person's row (Card::kSelectLift
    // out of it) stays below their cards at every window size
    static constexpr float Y_PLAY = -1.85f;
    float yDeckGame = Y_PLAY;
    static constexpr float X_DECK_1280 = 7.1f;

    // the backs: first and second pack in card colour 0, then the same in colour 1
    std::array<Sprite, 4> deck;
    GameObject* myCount = nullptr;  // interface text with the count
    int valFirstCard = -1;
    GameObject* myObj = nullptr;    // carries the stock's picture
    std::vector<int> cardDeck;      // top first
    MgrGame* mgrGame = nullptr;

    void start() override;

    void initDeckCard(MgrGame* mgr);
    void setTextCount(GameObject* text) { myCount = text; }
    void positionDeck(float x, float y);

    // a game's life: shuffle and stand at the centre, deal, stand at the place for play, put away
    // dealNumber 1..999999 fixes the shuffle (DealNumber); 0 shuffles from the run's generator
    void initMano(int dealNumber = 0);
    // [hand][pass]: the codes for all hands, taken as if dealt one at a time, hand 0 first
    std::vector<std::vector<int>> getDeckPl(int numPl, int numCardPl);
    void startMano();
    void resetMano();

    // the top code, -1 when the stock is empty
    int getNextCard(bool visCount);
    void displayDorso(int valCard);
    int count() const { return int(cardDeck.size()); }

    void onPress() override;

private:
    // the place for play on the scene's layout width
    void placeForPlay();
    void preparaDeck(int dealNumber);
    void setCountText(const std::string& s);
};
