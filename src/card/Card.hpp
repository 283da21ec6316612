#pragma once

#include <string>

#include "card/CardRecord.hpp"
#include "game/Durations.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Sprite.hpp"
#include "platform/Task.hpp"

class DeckPl;
class GameObject;
class MgrGame;

// One playing card of the scene: the rules' record (identity and the represented and frozen values)
// plus what the scene needs: its picture, its place, the flags that decide what a press on it does,
// its glide and the person's taps and drags.
//
// Positions are local to the card's parent; every parent of a card lies at the table's origin, so
// they are the table's coordinates too. Placed cards get z = -1. Turns are about the axis into the
// screen and add up. The card belongs to the scene; hands, the pile and the table only point at it,
// and only removeMe destroys it.
class Card : public CardRecord, public Component {
public:
    static constexpr int VAL_JOLLY = CardRecord::VAL_JOLLY;
    static constexpr int IDX_DRAG = 800;  // sorting order while dragged

    // set on the template
    std::string soundCard;          // the card's clip
    GameObject* myObj = nullptr;    // the card's own object: sprite, sound, press area
    GameObject* myBck = nullptr;    // child that carries the highlight while it is on
    Sprite bckEvi;                  // the highlight picture

    // state (identity and the rules' records come from CardRecord)
    int orderC = -1;  // sorting order given at creation
    float scala = -1;
    bool isSelection = false;  // may be selected: a card of the person's hand
    bool selection = false;    // is selected, lifted out of the row
    bool discard = false;      // lies on the discard pile
    int orientamento = -1;     // 1 south, 2 west, 3 north, 4 east
    MgrGame* mgrGame = nullptr;
    bool isEvidence = false;
    GameObject* myObjSeme = nullptr;  // suit marker of a joker in a set, while shown
    Sprite cardTx;                    // picture chosen at creation
    int myIdxColApp = -1;             // table column, -1 off the table

    // motion
    bool isMove = false;    // a move task is running
    bool isMoving = false;  // the per-frame glide is running
    float speedM = durations::GLIDE_SPEED;
    double distMove = 0, distSaveCurr = 0;
    float xStartM = 0, yStartM = 0, xEndM = 0, yEndM = 0;
    bool ruotaM = false;
    int ORDER_MOVE = 200;
    int myOrderSave = 10;

    // presses
    bool isDrag = false;      // follows the pointer
    bool enableDrag = false;  // a held press may drag it: a card of the person's hand
    bool onDrag = false;      // a press on it is held
    Vec3 dragStart;           // where it lay when the drag began
    bool nowVisible = false;  // created face up

    // creation and pictures
    void initCard(int myOrder, int myValore, int mySeme, int myDorso, float myScala, int orient, bool isSel,
                  bool isVisible, MgrGame* mgr);
    void setVisible(bool isVisi);
    // True when the normal face's corner index would stand under art::kMinIndexPixels on screen at
    // this many pixels per world unit: the large faces are drawn then, whatever the card-size setting.
    static bool indexTooSmall(float pixelsPerUnit, float cardScale = 1);
    static constexpr float kSelectLift = 0.5f;   // a selected card stands this much nearer the table centre
    bool isVisible() const { return nowVisible; }
    bool showsFace() const { return faceShown_; }

    // highlight and selection
    void setEvidence(bool on);
    void refreshBckEvidence();
    void setSelect();
    void setNoSelect() { selection = false; }
    void setIsSelect(bool sel) { isSelection = sel; }
    bool isSelect() const { return selection; }

    // plain fields
    void setDiscard(bool dis) { discard = dis; }
    void setOrienta(int orient) { orientamento = orient; }
    void setEnableDrag(bool val) { enableDrag = val; }
    void setMyCol(int idxCol) { myIdxColApp = idxCol; }
    int getMyCol() const { return myIdxColApp; }

    // place, turn, order
    void positionCard(float x, float y);
    void setVertical();
    void rotateCard();
    void setSortingOrder(int order);
    int getSortingOrder() const;
    float getMywidth() const;
    float getMyheight() const;
    float xPosition() const;
    void removeMe();

    // motion
    void moveCard(float xEnd, float yEnd, float speed, bool ruota);
    void addCardDeck(float xEnd, float yEnd, float speed, bool ruota, DeckPl* deckPl);
    Task moveCardCoreNew(float xStart, float yStart, float xEnd, float yEnd, float speed, bool ruota, DeckPl* deckPl);
    bool isMoveOn() const { return isMove; }
    // the hand a running move task will put the card in, or none
    DeckPl* moveTarget() const { return moveTarget_; }

    // engine callbacks
    void update(float deltaTime, float timeSinceStart) override;
    void onPress() override;
    void onRelease() override;
    void onLeave() override {}

    // the tap: select, take the discard or lay off, as the card's place says
    void OnMouseDownCore();

private:
    Sprite pictureFor(bool faceUp);
    void setSemeJollyTris();
    void exeMove(float x, float y, bool ruota);
    void playSound();
    Task startDrag();

    bool faceShown_ = false;
    bool autoBig_ = false;  // the large face was chosen for the window, not by the setting
    bool awaitingDeck_ = false;  // shows our face while the chosen deck is still being read
    DeckPl* moveTarget_ = nullptr;
};
