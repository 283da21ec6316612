#include "players/Giocatore.hpp"

#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "game/Durations.hpp"
#include "game/MgrGame.hpp"
#include "platform/Engine.hpp"
#include "platform/Prefs.hpp"

namespace {
constexpr float kJokerSpeed = 3.0f;
}

void Giocatore::initGio(float xDeck, float yDeck, int orient, const std::string& nameD) {
    GameObject* o = gameObject()->scene().instantiate(TYPE_DECK, gameObject());
    o->name = nameD;
    myDeck = o->getComponent<DeckPl>();
    myDeck->intDeck(xDeck, yDeck, orient);
    myX = xDeck;
    myY = yDeck;
    myOrient = orient;
}

void Giocatore::resetPlayer() {
    pescaOK = false;
    aperturaOk = false;
    myDeck->resetDeck();
}

void Giocatore::reSortDeck() {
    if (automatic) myDeck->reSort();
    else myDeck->reSort(engine().prefs().getInt("tipoOrder"));
}

Card* Giocatore::getDiscardCard() {
    std::vector<Card*> sel = myDeck->getCardSel();
    if (sel.size() != 1) return nullptr;
    myDeck->removeCard(sel.front());
    return sel.front();
}

void Giocatore::getJolly(Card* c, float xEnd, float yEnd) {
    c->setValoreOrd(-1, -1);
    c->setMyCol(-1);
    if (c->valore == VAL_JOLLY || c->valore == 1) {
        // it no longer stands for anything
        c->valoreOrdFreez = -1;
        c->mySemeOrderFreez = -1;
        c->isJollyTris = false;
    }
    c->setDiscard(false);
    c->setIsSelect(!automatic);
    c->setVisible(!automatic);
    c->setOrienta(myOrient);
    c->addCardDeck(xEnd, yEnd, kJokerSpeed, false, myDeck);
    c->setNoSelect();
}

void Giocatore::execTurno() {
    int seat = 0;
    for (int s = 0; s < 4; ++s)
        if (mgrGame->players[s] == this) seat = s;
    gameObject()->scene().startTask(gameObject(), execTurnoCore(seat));
}

Task Giocatore::execTurnoCore(int seat) {
    auto stillMine = [&] { return mgrGame->idxCurrPl == seat; };
    co_await pause(durations::COMPUTER_THINK);
    if (!stillMine()) co_return;
    mgrGame->getNextCard(false);
    while (stillMine() && !pescaOK) co_await pause(durations::DRAW_POLL);
    if (!stillMine()) co_return;
    co_await pause(durations::COMPUTER_THINK);
    if (!stillMine()) co_return;
    // the highest card; a joker only when nothing else is left
    Card* best = nullptr;
    for (Card* c : myDeck->myDeck) {
        auto rank = [](const Card* k) { return k->valore == VAL_JOLLY ? 0 : k->valore == 1 ? 14 : k->valore; };
        if (!best || rank(c) > rank(best)) best = c;
    }
    if (!best) co_return;
    for (Card* c : myDeck->getCardSel()) c->setSelect();
    best->setSelect();
    mgrGame->clickTable();
}

bool Giocatore::isWinner() const { return myDeck->getNunCardDeck() == 0; }

std::vector<Card*> Giocatore::getCardsSel() const { return myDeck->getCardSel(); }
void Giocatore::remoCardSel() { myDeck->removeCardSel(); }
void Giocatore::remoCard(const CardRecord* c) { myDeck->removeCard(c); }
void Giocatore::removeCardGio(const std::vector<Card*>& cs) { myDeck->removeCardGio(cs); }
void Giocatore::resetBckEvidence() { myDeck->resetBckEvidence(); }
