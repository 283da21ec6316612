#include "players/Giocatore.hpp"

#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "game/MgrGame.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "rules/DiscardChoice.hpp"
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
        if (mgrGame->players[size_t(s)] == this) seat = s;
    gameObject()->scene().startTask(gameObject(), execTurnoCore(seat, ++turnSerial_));
}

namespace {

CardList recordsOf(const std::vector<Card*>& cs) { return CardList(cs.begin(), cs.end()); }

bool holdsCard(const CombList& melds, const CardRecord& c) {
    for (const Combination& m : melds)
        for (const CardRecord* k : m)
            if (k->sameCard(c)) return true;
    return false;
}

}  // namespace

Task Giocatore::execTurnoCore(int seat, unsigned serial) {
    MgrGame& m = *mgrGame;
    // The turn may end under the task (the stock runs out on the draw, a new game is dealt): after
    // every pause it looks whether the turn is still its own.
    auto gone = [&] { return m.idxCurrPl != seat || turnSerial_ != serial; };
    CardList koCardS;
    CombList comb;

    co_await pause(T_START);
    if (gone()) co_return;

    // the discard: only an opened seat may take it, and only when it helps
    Card* discardC = m.lookDiscardCard();
    bool useDiscard = false;
    if (discardC && aperturaOk) {
        CardList cs = recordsOf(myDeck->myDeck);
        cs.push_back(discardC);
        comb = Scala40::findCombinazionaAuto(cs, koCardS, false);
        co_await pause(T_DISCARD_SEARCH);
        if (gone()) co_return;
        bool take = false;
        if (holdsCard(comb, *discardC)) {
            useDiscard = take = true;
        } else if (m.verifyAppoggioAuto(discardC) == 0) {
            useDiscard = take = true;
        } else if (m.chkJollyAuto(discardC)) {
            take = true;  // the draw that follows finds the card taken and does nothing
        }
        co_await pause(T_DISCARD_DECIDED);
        if (gone()) co_return;
        if (take) {
            m.clickDiscardCard();
            co_await pause(T_DISCARD_DECIDED);
            if (gone()) co_return;
        }
    } else {
        co_await pause(T_DISCARD_DECIDED);
        if (gone()) co_return;
    }

    if (!useDiscard) {
        m.getNextCard(false);
        co_await pause(T_STOCK_DRAW);
        if (gone()) co_return;
    }

    // jokers back from the table; a joker just taken back is not offered again in this loop
    if (aperturaOk) {
        const std::vector<Card*> cs = myDeck->myDeck;
        for (Card* c : cs) {
            if (!m.chkGetJollyAuto(c)) continue;
            engine().log().write("GET JOLLY");
            co_await pause(T_JOKER);
            if (gone()) co_return;
        }
    }

    // melds: the opening at 40, afterwards any chain; the table's action marks the seat as opened
    // once it has accepted the play
    clearSelection();
    {
        CardList cs = recordsOf(myDeck->myDeck);
        koCardS.clear();
        comb = Scala40::findCombinazionaAuto(cs, koCardS, !aperturaOk);
        std::vector<Card*> laid;
        for (const Combination& meld : comb)
            for (CardRecord* r : meld) laid.push_back(static_cast<Card*>(r));
        if (!comb.empty() && !m.keepsAThrow(this, laid)) {
            // the card taken from the pile may not be thrown back: melds that leave only it are searched
            // again without it, so that they leave another card too
            std::erase(cs, static_cast<const CardRecord*>(m.takenFromPile()));
            koCardS.clear();
            comb = Scala40::findCombinazionaAuto(cs, koCardS, !aperturaOk);
        }
    }
    if (!comb.empty()) {
        for (const Combination& meld : comb)
            for (CardRecord* r : meld) {
                Card* c = static_cast<Card*>(r);
                if (!c->isSelect()) c->setSelect();
            }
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
    // joker goes only from a hand of two cards or fewer. A card that frees a table joker takes it
    // instead (kept for later before the opening): a seat that opened in this turn found no joker in
    // the loop above, and a lay-off onto a set may move its joker onto a card of the hand.
    std::vector<Card*> ctGoodApp;
    if (myDeck->getNunCardDeck() >= 2 && m.getNumeroComTavolo() > 0) {
        bool chkAtt = true;
        bool lastCard = false;
        while (chkAtt && !lastCard) {
            const std::vector<Card*> cs = myDeck->myDeck;
            if (cs.size() == 1) break;
            chkAtt = false;
            for (Card* c : cs) {
                if (c->valore == VAL_JOLLY && cs.size() > 2) continue;
                if (m.chkJollyAuto(c)) {
                    if (!aperturaOk) {
                        ctGoodApp.push_back(c);
                        continue;
                    }
                    if (m.chkGetJollyAuto(c)) {
                        engine().log().write("GET JOLLY");
                        chkAtt = true;
                        co_await pause(T_JOKER);
                        if (gone()) co_return;
                        continue;
                    }
                }
                const int r = m.clickAppoggioAuto(c);
                if (r == 1) {
                    ctGoodApp.push_back(c);
                } else if (r == 0) {
                    chkAtt = true;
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

    // the throw
    const std::vector<Card*> cs = myDeck->myDeck;
    co_await pause(T_THROW);
    if (gone()) co_return;
    findDiscardCard(cs, ctGoodApp);
    co_await pause(T_THROW);
    if (gone()) co_return;
    m.clickTable();
}

void Giocatore::findDiscardCard(const std::vector<Card*>& cs, const std::vector<Card*>& ctGood) {
    clearSelection();
    std::vector<int> scores;
    int i = findDiscardIndex(recordsOf(cs), recordsOf(ctGood), &scores);
    const Card* taken = mgrGame ? mgrGame->takenFromPile() : nullptr;
    if (i >= 0 && cs[size_t(i)] == taken) {
        // the card taken from the pile may not go back: the least useful of the others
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
