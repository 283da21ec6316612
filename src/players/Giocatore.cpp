#include "players/Giocatore.hpp"

#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "game/MgrGame.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "rules/DiscardChoice.hpp"
#include "play/CardCodes.hpp"
#include "play/Computer.hpp"
#include "rules/Scala40.hpp"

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
    ++turnSerial_;
    pescaOK = false;
    aperturaOk = false;
    myDeck->resetDeck();
}

void Giocatore::reSortDeck() {
    if (automatic) {
        myDeck->reSort();
        return;
    }
    myDeck->reSort(engine().prefs().getInt("tipoOrder"));
    // the position keeps the person's hand in the order the row shows it
    for (int s = 0; mgrGame && s < 4; ++s)
        if (mgrGame->players[size_t(s)] == this) mgrGame->syncHandOrder(s);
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
        if (mgrGame->players[size_t(s)] == this) seat = s;
    gameObject()->scene().startTask(gameObject(), execTurnoCore(seat, ++turnSerial_));
}

namespace {

Card* cardOf(DeckPl* deck, int code) {
    for (Card* c : deck->myDeck)
        if (play::codeOf(c->valore, c->seme, c->dorso) == code) return c;
    return nullptr;
}

}  // namespace

// The steps of the game in play's computer turn (playComputerTurn), with the pauses that let the
// person follow the play. Every decision is the computer's own, on what its seat sees.
Task Giocatore::execTurnoCore(int seat, unsigned serial) {
    MgrGame& m = *mgrGame;
    // The turn may end under the task (the stock runs out on the draw, a new game is dealt): after
    // every pause it looks whether the turn is still its own.
    auto gone = [&] { return m.idxCurrPl != seat || turnSerial_ != serial; };
    auto view = [&] { return play::viewOf(m.position(), seat); };
    auto hand = [&] { return m.position().seats[size_t(seat)].hand; };

    co_await pause(T_START);
    if (gone()) co_return;

    // the discard, when it helps: an opened seat may take it, and under "scarto da calare" the
    // expert looks at it to open with it too (its plan is checked on the house rules)
    const bool expert = m.computerLevel() == play::Level::Esperto;
    bool took = false;
    if ((aperturaOk || (expert && m.position().rules.scartoDaCalare)) && m.lookDiscardCard()) {
        const bool take = expert ? play::expert::takesDiscard(view()) : play::computer::choosesTake(m.position());
        co_await pause(T_DISCARD_SEARCH);
        if (gone()) co_return;
        co_await pause(T_DISCARD_DECIDED);
        if (gone()) co_return;
        if (take) {
            m.clickDiscardCard();
            took = pescaOK;
            co_await pause(T_DISCARD_DECIDED);
            if (gone()) co_return;
        }
    } else {
        co_await pause(T_DISCARD_DECIDED);
        if (gone()) co_return;
    }
    if (!took) {
        m.getNextCard(false);
        co_await pause(T_STOCK_DRAW);
        if (gone()) co_return;
    }

    if (expert) {
        // the expert's plan of the rest of the turn (playExpertTurn), move after move
        for (const play::Move& mv : play::expert::planTurn(view())) {
            const int code = mv.cards.empty() ? 0 : mv.cards.front();
            clearSelection();
            if (mv.kind == play::MoveKind::Exchange) {
                Card* c = cardOf(myDeck, code);
                if (!c || !m.chkGetJollyAuto(c, mv.column)) break;
                engine().log().write("GET JOLLY");
                co_await pause(T_JOKER);
            } else if (mv.kind == play::MoveKind::Lay) {
                for (int k : mv.cards)
                    if (Card* c = cardOf(myDeck, k); c && !c->isSelect()) c->setSelect();
                co_await pause(T_MELDS_SELECTED);
                if (gone()) co_return;
                m.clickTable();
                co_await pause(T_MELDS_LAID);
                if (gone()) co_return;
                if (!myDeck->getCardSel().empty()) {
                    engine().log().write("computer play refused");
                    clearSelection();
                    break;
                }
            } else if (mv.kind == play::MoveKind::LayOff) {
                Card* c = cardOf(myDeck, code);
                if (!c || m.clickAppoggioAuto(c, mv.column) != 0) break;
                co_await pause(T_LAY_OFF);
            } else if (mv.kind == play::MoveKind::Throw) {
                co_await pause(T_THROW);
                if (gone()) co_return;
                if (Card* c = cardOf(myDeck, code); c && !c->isSelect()) c->setSelect();
                co_await pause(T_THROW);
                if (gone()) co_return;
                m.clickTable();
                if (gone()) co_return;
                // a throw a house rule refused: the old computer's steps, which keep to the rules
                clearSelection();
                break;
            }
            if (gone()) co_return;
        }
        // a plan the table refused (it should not: it is checked on what the seat sees and on the
        // house rules): the old computer's steps end the turn
    }

    // jokers back from the table; a joker just taken back is not offered again in this loop
    if (aperturaOk) {
        for (int code : play::codesOf(hand())) {
            Card* c = cardOf(myDeck, code);
            if (!c || !m.chkGetJollyAuto(c)) continue;
            engine().log().write("GET JOLLY");
            co_await pause(T_JOKER);
            if (gone()) co_return;
        }
    }

    // melds: the opening at 40, afterwards any chain; the game marks the seat as opened once it has
    // accepted the play
    clearSelection();
    std::vector<int> meld = play::computer::meldCards(view());
    // "chiusura in mano": the whole hand but one card down at once, of any worth
    if (meld.empty() && !aperturaOk && m.position().rules.chiusuraInMano) meld = play::computer::wholeHandCards(view());
    if (!meld.empty()) {
        for (int code : meld)
            if (Card* c = cardOf(myDeck, code); c && !c->isSelect()) c->setSelect();
        co_await pause(T_MELDS_SELECTED);
        if (gone()) co_return;
        m.clickTable();
        co_await pause(T_MELDS_LAID);
        if (gone()) co_return;
        // a play the table refused leaves its cards in the hand, selected
        if (!myDeck->getCardSel().empty()) engine().log().write("computer play refused");
        clearSelection();
    }

    // lay-offs, pass after pass until one lays off nothing; a card is always kept for the throw and a
    // joker goes only from a hand of two cards or fewer; a card that a table joker stands for takes
    // the joker back rather than lie beside it
    std::vector<int> kept;
    if (hand().size() >= 2 && !m.position().table.empty()) {
        bool again = true;
        bool lastCard = false;
        while (again && !lastCard) {
            const std::vector<int> codes = play::codesOf(hand());
            if (codes.size() == 1) break;
            again = false;
            for (int code : codes) {
                Card* c = cardOf(myDeck, code);
                if (!c) continue;
                if (c->valore == VAL_JOLLY && codes.size() > 2) continue;
                if (play::computer::exchangeColumn(view(), code) >= 0) {
                    if (!aperturaOk) {
                        kept.push_back(code);
                        continue;
                    }
                    if (m.chkGetJollyAuto(c)) {
                        engine().log().write("GET JOLLY");
                        again = true;
                        co_await pause(T_JOKER);
                        if (gone()) co_return;
                        continue;
                    }
                }
                const int r = m.clickAppoggioAuto(c);
                if (r == 1) {
                    kept.push_back(code);
                } else if (r == 0) {
                    again = true;
                    co_await pause(T_LAY_OFF);
                    if (gone()) co_return;
                    if (myDeck->getNunCardDeck() == 1) {
                        lastCard = true;
                        break;
                    }
                }
            }
        }
    }

    // "scarto da calare": the card taken from the pile goes down now, on a joker or as a lay-off
    if (const int taken = m.position().rules.scartoDaCalare ? m.position().seats[size_t(seat)].takenFromPile : 0;
        taken && aperturaOk) {
        if (Card* c = cardOf(myDeck, taken)) {
            if (m.chkGetJollyAuto(c) || m.clickAppoggioAuto(c) == 0) {
                co_await pause(T_LAY_OFF);
                if (gone()) co_return;
            }
        }
    }

    // the throw; under "vietato scartare una carta che attacca" such a card is laid off instead
    co_await pause(T_THROW);
    if (gone()) co_return;
    clearSelection();
    int throwCode = play::computer::throwChoice(view(), kept);
    for (int guard = 0; throwCode > 0 && m.position().rules.noScartoCheAttacca && aperturaOk && hand().size() > 1 &&
                        guard < 14;
         ++guard) {
        if (play::fittingColumn(m.position(), throwCode) < 0) break;
        Card* c = cardOf(myDeck, throwCode);
        if (!c || m.clickAppoggioAuto(c) != 0) {
            throwCode = play::computer::throwableCard(m.position());
            break;
        }
        co_await pause(T_LAY_OFF);
        if (gone()) co_return;
        throwCode = play::computer::throwChoice(view(), kept);
    }
    if (Card* c = cardOf(myDeck, throwCode); c && !c->isSelect()) c->setSelect();
    co_await pause(T_THROW);
    if (gone()) co_return;
    m.clickTable();
}

void Giocatore::findDiscardCard(const std::vector<Card*>& cs, const std::vector<Card*>& ctGood) {
    clearSelection();
    std::vector<int> scores;
    int i = findDiscardIndex(CardList(cs.begin(), cs.end()), CardList(ctGood.begin(), ctGood.end()), &scores);
    const Card* taken = mgrGame ? mgrGame->takenFromPile() : nullptr;
    if (i >= 0 && cs[size_t(i)] == taken) {
        // the card taken from the pile may not go back: the least useful of the others, as the turn's throw
        i = -1;
        for (size_t j = 0; j < cs.size(); ++j)
            if (cs[j] != taken && (i < 0 || scores[j] < scores[size_t(i)])) i = int(j);
    }
    if (i < 0) return;
    Card* c = cs[size_t(i)];
    if (!c->isSelect()) c->setSelect();
}

void Giocatore::clearSelection() {
    for (Card* c : myDeck->myDeck)
        if (c->isSelect()) c->setSelect();
}

bool Giocatore::isWinner() const { return myDeck->getNunCardDeck() == 0; }

std::vector<Card*> Giocatore::getCardsSel() const { return myDeck->getCardSel(); }
void Giocatore::remoCardSel() { myDeck->removeCardSel(); }
void Giocatore::remoCard(const CardRecord* c) { myDeck->removeCard(c); }
void Giocatore::removeCardGio(const std::vector<Card*>& cs) { myDeck->removeCardGio(cs); }
void Giocatore::resetBckEvidence() { myDeck->resetBckEvidence(); }
