#pragma once

#include <string>
#include <vector>

#include "card/CardRecord.hpp"
#include "platform/Component.hpp"
#include "platform/Task.hpp"

class Card;
class DeckPl;
class MgrGame;

// One seat's player: its hand, where the hand lies and how it is turned, whether the computer plays
// it, and the turn flags (has drawn in this turn, has opened). It holds no rules.
class Giocatore : public Component {
public:
    static constexpr int VAL_JOLLY = CardRecord::VAL_JOLLY;

    std::string TYPE_DECK = "TYPE_DECK";  // template of the hand object
    MgrGame* mgrGame = nullptr;
    DeckPl* myDeck = nullptr;
    bool aperturaOk = false;
    float myX = -1, myY = -1;
    int myOrient = -1;
    bool pescaOK = false;
    bool automatic = true;

    void initGio(float xDeck, float yDeck, int orient, const std::string& nameD);
    void setMgrGame(MgrGame* mgr) { mgrGame = mgr; }
    void resetPlayer();
    // the person's hand is sorted as the preference tipoOrder says; a computer's is only laid out
    void reSortDeck();
    // the one selected card, taken out of the hand; none unless exactly one is selected
    Card* getDiscardCard();
    // receives a joker freed from a table meld
    void getJolly(Card* c, float xEnd, float yEnd);
    bool isWinner() const;

    // A computer seat's turn, started when the turn reaches it: take the discard or draw, take back
    // jokers, lay melds (the opening at 40), lay off, throw. Every move goes through the game
    // manager's actions, as the person's presses do; fixed pauses keep the steps in order and let the
    // person follow the play.
    void execTurno();
    // selects the card of cs (the hand, in hand order) least worth keeping, never the card taken from
    // the pile in this turn; ctGood: cards that fit a table meld but were kept because the seat has not
    // opened
    void findDiscardCard(const std::vector<Card*>& cs, const std::vector<Card*>& ctGood);

    // the pauses of a computer turn, in seconds
    static constexpr double T_START = 0.8;
    static constexpr double T_DISCARD_SEARCH = 0.3;
    static constexpr double T_DISCARD_DECIDED = 1.8;
    static constexpr double T_STOCK_DRAW = 2.5;
    static constexpr double T_JOKER = 8.0;
    static constexpr double T_MELDS_SELECTED = 1.5;
    static constexpr double T_MELDS_LAID = 1.5;
    static constexpr double T_LAY_OFF = 0.7;
    static constexpr double T_THROW = 0.5;  // before and after choosing the card to throw

    // forwarded to the hand
    std::vector<Card*> getCardsSel() const;
    void remoCardSel();
    void remoCard(const CardRecord* c);
    void removeCardGio(const std::vector<Card*>& cs);
    void resetBckEvidence();

    // plain fields
    void setAutomatic(bool v) { automatic = v; }
    bool isAutomatic() const { return automatic; }
    void setPesca(bool v) { pescaOK = v; }
    bool getPesca() const { return pescaOK; }
    void setAperturaOk(bool v) { aperturaOk = v; }
    bool getAperturaOk() const { return aperturaOk; }
    int getOrient() const { return myOrient; }
    float getDecX() const { return myX; }
    float getDecY() const { return myY; }
    DeckPl* getDeckPl() const { return myDeck; }

private:
    // the turn at the game's level: the expert's decisions (play/Expert.hpp) or the old computer's,
    // with the same pauses
    Task execTurnoCore(int seat, unsigned serial);
    // the hand's cards that are still selected go back into the row
    void clearSelection();
    unsigned turnSerial_ = 0;  // a turn's task ends when a later turn (or a new game) has begun
};
