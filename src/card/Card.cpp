#include "card/Card.hpp"

#include <algorithm>
#include <cmath>

#include "art/CardIndex.hpp"
#include "card/CardPictures.hpp"
#include "deck/DeckPl.hpp"
#include "game/MgrGame.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/Prefs.hpp"
#include "players/Giocatore.hpp"

namespace {

// A set's joker shows its suit as a badge in its top right corner: inside the strip that a crowded
// column leaves in view (the top 0.53), beside the "JOLLY" label and the crown of the corner.
constexpr float kMarkerRight = 0.45f;
constexpr float kMarkerAbove = 0.68f;
constexpr float kMarkerScale = 1.1f;
constexpr float kParkedY = 5000.0f;     // far off the table until the caller places the card
constexpr Color kHighlight{1, 1, 1, 0.4f};

const char* const kSuitNames[] = {"fiori", "picche", "cuori", "quadri"};

}  // namespace

// ---- creation and pictures ----

void Card::initCard(int myOrder, int myValore, int mySeme, int myDorso, float myScala, int orient, bool isSel,
                    bool isVisible, MgrGame* mgr) {
    nowVisible = isVisible;
    scala = myScala;
    valore = myValore;
    seme = mySeme;
    dorso = myDorso;
    orderC = myOrder;
    orientamento = orient;
    mgrGame = mgr;
    isSelection = isSel;

    autoBig_ = indexTooSmall(engine().camera().pixelsPerUnit(), scala);
    cardTx = pictureFor(isVisible);
    faceShown_ = isVisible;
    myObj->localPosition = {0, kParkedY, 0};
    myObj->name = "C" + std::to_string(valore) + "_" + std::to_string(seme) + "_" + std::to_string(dorso);
    myObj->sprite = cardTx;
    myObj->sortingOrder = myOrder;
    myObj->localScale = {scala, scala, 0};
}

Sprite Card::pictureFor(bool faceUp) {
    // The settings are read every time, so a change shows on the next card that is turned.
    const PreferenceStore& prefs = engine().prefs();
    // The size setting stays as the person chose it; only what is drawn follows a small window.
    const bool big = autoBig_ || prefs.getString("cardSize") == "cards_big";
    awaitingDeck_ = faceUp && cardlook::deckBeingRead(engine());
    if (awaitingDeck_) return cardlook::facePictureOf(engine(), "", valore, seme, big, false);
    if (faceUp) return cardlook::facePicture(engine(), valore, seme, big);
    return engine().assets().load("Png/retro_" + std::to_string(prefs.getInt("selectedCardsColor")), dorso);
}

bool Card::indexTooSmall(float pixelsPerUnit, float cardScale) { return art::indexTooSmall(pixelsPerUnit, cardScale); }

void Card::setVisible(bool isVisi) {
    autoBig_ = indexTooSmall(engine().camera().pixelsPerUnit(), scala);
    myObj->sprite = pictureFor(isVisi);
    faceShown_ = isVisi;
}

// ---- highlight and selection ----

void Card::setEvidence(bool on) {
    isEvidence = on;
    if (!on) {
        myBck->sprite = nullptr;
        return;
    }
    myBck->sprite = bckEvi;
    myBck->localScale = {scala, scala, 0};
    myBck->localPosition = {0, 0, 0};
    myBck->sortingOrder = myObj->sortingOrder + 1;
    myBck->color = kHighlight;
}

void Card::refreshBckEvidence() {
    if (isEvidence) myBck->localPosition = {0, 0, 0};
    else myBck->sprite = nullptr;
}

void Card::setSelect() {
    const float d = selection ? -kSelectLift : kSelectLift;
    selection = !selection;
    Vec3& p = myObj->localPosition;
    switch (orientamento) {
    case 1: p.y += d; break;
    case 2: p.x += d; break;
    case 3: p.y -= d; break;
    case 4: p.x -= d; break;
    default: return;
    }
    p.z = -1;
}

void Card::setSemeJollyTris() {
    if (myObjSeme || mySemeOrder < 0 || mySemeOrder > 3) return;
    const std::string path = std::string("Png/") + kSuitNames[mySemeOrder];
    GameObject* m = myObj->scene().create("S_" + path, myObj->parent());
    m->localPosition = {0, kParkedY, 0};
    m->sprite = engine().assets().load(path, 0);
    m->sortingOrder = orderC + 1;
    m->localScale = {kMarkerScale, kMarkerScale, 0};
    m->localPosition = {myObj->localPosition.x + kMarkerRight * scala, myObj->localPosition.y + kMarkerAbove * scala,
                        -1};
    m->setParent(myObj, true);  // from now on it rides with the card
    myObjSeme = m;
}

// ---- place, turn, order ----

void Card::positionCard(float x, float y) {
    selection = false;
    myObj->localPosition = {x, y, -1};
    refreshBckEvidence();
}

void Card::setVertical() { myObj->localRotation += 90; }
void Card::rotateCard() { myObj->localRotation += durations::SPIN_PER_FRAME; }
void Card::setSortingOrder(int order) { myObj->sortingOrder = order; }
int Card::getSortingOrder() const { return myObj->sortingOrder; }
float Card::getMywidth() const { return cardTx ? float(cardTx->pixelWidth) : 0.0f; }
float Card::getMyheight() const { return cardTx ? float(cardTx->pixelHeight) : 0.0f; }
float Card::xPosition() const { return myObj->worldPosition().x; }

void Card::removeMe() {
    if (myObjSeme) {
        myObjSeme->destroy();
        myObjSeme = nullptr;
    }
    myObj->destroy();
}

// ---- motion ----

void Card::moveCard(float xEnd, float yEnd, float speed, bool ruota) {
    isMove = true;
    const Vec3 start = myObj->localPosition;
    playSound();
    positionCard(start.x, start.y);
    myObj->scene().startTask(myObj, moveCardCoreNew(start.x, start.y, xEnd, yEnd, speed, ruota, nullptr));
}

void Card::addCardDeck(float xEnd, float yEnd, float speed, bool ruota, DeckPl* deckPl) {
    isMove = true;
    // the row may lie off its anchor on a narrow window: glide to where it is
    if (deckPl) yEnd += deckPl->anchorShift();
    const Vec3 start = myObj->localPosition;
    myObj->scene().startTask(myObj, moveCardCoreNew(start.x, start.y, xEnd, yEnd, speed, ruota, deckPl));
}

// The speed argument is kept for the callers' sake: every glide runs at speedM.
Task Card::moveCardCoreNew(float xStart, float yStart, float xEnd, float yEnd, float /*speed*/, bool ruota,
                           DeckPl* deckPl) {
    if (myObjSeme) {
        myObjSeme->destroy();
        myObjSeme = nullptr;
    }
    myOrderSave = getSortingOrder();
    setSortingOrder(ORDER_MOVE);
    const float savedRotation = myObj->localRotation;
    const double dx = double(xEnd) - xStart, dy = double(yEnd) - yStart;
    distMove = std::sqrt(dx * dx + dy * dy);
    distSaveCurr = 0;
    xStartM = xStart;
    yStartM = yStart;
    xEndM = xEnd;
    yEndM = yEnd;
    ruotaM = ruota;
    isMoving = true;
    if (deckPl) moveTarget_ = deckPl;
    playSound();

    // The per-frame step drives the glide; this task only finishes the move once it has ended.
    while (isMoving) co_await pause(durations::GLIDE_POLL);

    // Undo the twirl. The factor reaches 1 half a second after the application starts.
    const float f = std::clamp(2.0f * float(engine().time()), 0.0f, 1.0f);
    float& rot = myObj->localRotation;
    if (f >= 1.0f) rot = savedRotation;
    else rot += std::remainder(savedRotation - rot, 360.0f) * f;

    positionCard(xEnd, yEnd);
    if (deckPl) {
        if (moveTarget_ == deckPl) moveTarget_ = nullptr;
        deckPl->addCard(this, true);
    }
    if (valore == VAL_JOLLY && isJollyTris) setSemeJollyTris();
    isMove = false;
}

void Card::exeMove(float x, float y, bool ruota) {
    positionCard(x, y);
    if (ruota) rotateCard();
}

void Card::update(float deltaTime, float /*timeSinceStart*/) {
    // a face shown follows the window across the readable size, both ways, and the chosen deck once
    // it is read
    if (faceShown_ && ((valore < VAL_JOLLY && indexTooSmall(engine().camera().pixelsPerUnit(), scala) != autoBig_) ||
                       (awaitingDeck_ && !cardlook::deckBeingRead(engine()))))
        setVisible(true);
    if (isMoving) {
        if (distSaveCurr < distMove) {
            distSaveCurr += speedM * deltaTime;
            // not clamped: the last frame may overshoot by less than one step; the task snaps it back
            const double f = distSaveCurr / distMove;
            exeMove(float(xStartM + (xEndM - xStartM) * f), float(yStartM + (yEndM - yStartM) * f), ruotaM);
        } else {
            setSortingOrder(myOrderSave);
            isMoving = false;
        }
    }
    if (isDrag) {
        Engine& e = engine();
        const Vec2 s = e.input().pointerPosition();
        const Vec3 w = e.camera().screenToWorld({s.x, s.y, 0});
        myObj->setWorldPosition({w.x, w.y, myObj->worldPosition().z});
        // A card that reaches the hand meanwhile re-lays the row; the dragged one stays on top.
        setSortingOrder(IDX_DRAG);
    }
}

void Card::playSound() {
    if (engine().prefs().getInt("audioState") == 1) myObj->playSound(soundCard, 1.0f);
}

// ---- presses ----

void Card::onPress() {
    onDrag = true;
    myObj->scene().startTask(myObj, startDrag());
}

Task Card::startDrag() {
    if (!enableDrag) {
        onDrag = false;
        OnMouseDownCore();
        co_return;
    }
    co_await pause(durations::HOLD_TO_DRAG);
    if (onDrag) {
        isDrag = true;
        dragStart = myObj->localPosition;
        setSortingOrder(IDX_DRAG);
    } else {
        OnMouseDownCore();
    }
}

void Card::onRelease() {
    onDrag = false;
    if (!isDrag) return;
    isDrag = false;
    // dropped on the pile, the table or a meld: the move the press there would make
    if (mgrGame && mgrGame->dropHandCard(this, engine().input().pointerPosition())) return;
    // The hand keeps the order the person has made by dragging.
    engine().prefs().setInt("tipoOrder", 3);
    if (mgrGame && mgrGame->players[0]) mgrGame->players[0]->reSortDeck();
}

void Card::OnMouseDownCore() {
    if (!mgrGame || mgrGame->GetIsCurrPlayerAutomatic()) return;
    if (isSelection) setSelect();
    else if (discard) mgrGame->clickDiscardCard();
    else if (myIdxColApp != -1) mgrGame->clickAppoggio(myIdxColApp);
}
