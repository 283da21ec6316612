#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Task.hpp"

class Card;
class GameObject;
class MgrGame;

// The table: parent of the players' objects and the stock, keeper of the melds laid in a game, one
// numbered column each (0, 1, 2, ... without gaps), and the turn indicator. The columns point at
// cards the scene owns. It judges nothing: the game flow validates and sorts a meld before handing
// it over. A press on its free surface is the person asking to put the selected cards down.
//
// Column k lies at x = xPrimaCol + columnStep × k; card i of a column at y = yPrimaCol − cardStep × i
// with sorting order i − 46, so each card draws over the one above it.
class MyTable : public Component {
public:
    using Columns = std::map<int, std::vector<Card*>>;

    // grid
    float xPrimaCol = -7.76f;
    float yPrimaCol = 3.31f;
    float xStep = 1.6f;
    float yStep = 0.83f;
    static constexpr int MAX_COL_NO_RESIZE1 = 10;
    static constexpr int MAX_COL_NO_RESIZE2 = 12;
    static constexpr float X_PRIMA_COL_1280 = -7.23f;

    // given by the scene
    GameObject* myObj = nullptr;           // the table's object: press area, sound player
    std::string soundInitTurn = "turn";    // the person's turn begins
    MgrGame* mgrGame = nullptr;

    GameObject* activePl = nullptr;  // the turn indicator, replaced at every turn
    int activeSeat = -1;             // whose indicator is shown, -1 none
    int whCurr = 0;                  // screen width read at scene start

    Columns colAppo;

    // Reads the screen width and fits the first column (the scene calls it as it loads).
    void initTable();

    // melds
    // Lays cs as a new column when idxCol is -1 (the first step runs at once, so melds started one
    // after another get consecutive columns), waits for the glides, then re-lays the table.
    Task execAppoggioCore(std::vector<Card*> cs, int idxCol, bool isVertical);
    void execAppoggio(const std::vector<Card*>& cs, int idxCol, bool isVertical);
    // Makes newCol the meld of column idxCol and lays it out there (-1 is ignored).
    void execAttacco(std::vector<Card*> newCol, int idxCol);
    Columns& getAllCol() { return colAppo; }
    const Columns& getAllCol() const { return colAppo; }
    // the column must exist
    std::vector<Card*>& getColApp(int idxCol) { return colAppo.at(idxCol); }
    // destroys the melds' cards, empties the table and hides the turn indicator
    void reset();

    // layout
    float columnStep(int numColumns) const;
    float cardStep(int numCards) const;
    // from 10 columns on, every column again on the closer grid, placed at once
    void reposition(Columns& cols);

    // turn indicator: a glow behind the seat's hand; the person's turn also sounds and vibrates
    void setPlayActive(int idxPl, bool isAutomatic);
    // the world box of the seat's laid-out hand cards; false when it holds none
    bool handBox(int seat, Vec2& lo, Vec2& hi) const;

    void onPress() override;
    // keeps the indicator with its hand and the press area over the view as the camera refits
    void update(float deltaTime, float timeSinceStart) override;

    // A number as the debug lines write it: up to 7 significant digits, no trailing zeros.
    static std::string formatNumber(float v);

    static constexpr int ORDER_TABLE_PRESS = -60;  // below every card and the turn indicator
    static constexpr int ORDER_INDICATOR = -48;
    static constexpr int ORDER_FIRST_CARD = -46;

private:
    void playSound();
    void placeIndicator();

    void fitPressArea();

    // Bumped by reset: a meld task still waiting on its glides must not touch the destroyed cards.
    int generation_ = 0;
};
