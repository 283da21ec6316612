// The moves of a turn: the draw, the pile, melds from the hand, laying off and taking a joker. The
// same tasks serve the person and the computer seats; only the person is told why a move is refused.

#include <algorithm>

#include "card/Card.hpp"
#include "platform/I18n.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DeckPl.hpp"
#include "deck/DiscardArea.hpp"
#include "game/Durations.hpp"
#include "game/MgrGame.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "players/Giocatore.hpp"
#include "play/CardCodes.hpp"
#include "play/Rules.hpp"
#include "rules/Scala40.hpp"
#include "table/MyTable.hpp"
#include "ui/HandsShown.hpp"
#include "ui/MgrMessage.hpp"

namespace {

constexpr float kDrawSpeed = 0.8f;
constexpr float kDrawSpeedEast = 0.5f;

CardList recordsOf(const std::vector<Card*>& cs) {
    CardList out;
    out.reserve(cs.size());
    for (Card* c : cs) out.push_back(c);
    return out;
}

bool holds(const std::vector<Card*>& list, const Card* c) { return std::find(list.begin(), list.end(), c) != list.end(); }

int codeOfCard(const Card* c) { return play::codeOf(c->valore, c->seme, c->dorso); }

std::vector<int> codesOf(const std::vector<Card*>& cs) {
    std::vector<int> out;
    for (const Card* c : cs) out.push_back(codeOfCard(c));
    return out;
}

// The scene's cards for a column of the position, found among the given lists, each taking the
// records the position holds for it.
std::vector<Card*> cardsFor(const play::Column& col, std::initializer_list<const std::vector<Card*>*> from) {
    std::vector<Card*> out;
    for (const CardRecord& r : col)
        for (const std::vector<Card*>* list : from) {
            auto it = std::find_if(list->begin(), list->end(), [&](const Card* c) { return c->sameCard(r); });
            if (it == list->end()) continue;
            Card* c = *it;
            c->valoreOrd = r.valoreOrd;
            c->mySemeOrder = r.mySemeOrder;
            c->valoreOrdFreez = r.valoreOrdFreez;
            c->mySemeOrderFreez = r.mySemeOrderFreez;
            c->isJollyTris = r.isJollyTris;
            out.push_back(c);
            break;
        }
    return out;
}

}  // namespace

bool MgrGame::chkAppoggio(const CardList& combined) { return play::chkAppoggio(combined); }
bool MgrGame::chkAppoggio(const std::vector<Card*>& combined) { return play::chkAppoggio(recordsOf(combined)); }

void MgrGame::showMessage(const std::string& text, float width) {
    if (mgrMessage && idxCurrPl != -1) mgrMessage->displayMessage(0, text, players[idxCurrPl]->automatic, width, 50);
}

Card* MgrGame::lookDiscardCard() const { return discardArea ? discardArea->lookDiscardCard() : nullptr; }

// ---- the draw ----

void MgrGame::getNextCard(bool riordina) { startPlayTask(getNextCardCore(riordina)); }

Task MgrGame::getNextCardCore(bool /*riordina*/) {
    if (idxCurrPl == -1) co_return;
    const int s = idxCurrPl;
    Giocatore* p = players[s];
    if (drawPending_ || throwPending_ || exchangePending_) co_return;
    // the seat shows its card drawn once the card has landed
    drawPending_ = true;
    if (!modelMove(play::Move{play::MoveKind::Draw, -1, {}}).ok()) {
        drawPending_ = false;
        co_return;
    }
    drawPending_ = false;

    if (model_.over) {
        // The stock is empty: the game ends with no winner, and is counted as interrupted (in a match
        // every seat scores what it holds).
        removeSave();
        if (match_) scoreHand(-1);
        gameStarted = false;
        engine().log().write("Game Started FALSE! <<<<<<");
        showHandsThenPanel(*this, -1);
        idxCurrPl = -1;
        co_return;
    }
    Card* card = getNextCard(gameObject(), p->myOrient, !p->automatic, !p->automatic);
    drawPending_ = true;
    syncFlags();
    if (s == 0) card->setEnableDrag(true);
    card->addCardDeck(xEndOf(s), yEndOf(s), s == 3 ? kDrawSpeedEast : kDrawSpeed, false, p->myDeck);
    while (card->isMove) co_await pause(durations::DRAW_POLL);
    players[0]->reSortDeck();
    drawPending_ = false;
    syncFlags();
    saveAfterMove();
}

// ---- the pile: take the top card, or throw the selected one ----

void MgrGame::clickDiscardCard() { startPlayTask(clickDiscardCardCore()); }

Task MgrGame::clickDiscardCardCore() {
    if (idxCurrPl == -1 || drawPending_ || throwPending_ || exchangePending_) co_return;
    const int s = idxCurrPl;
    Giocatore* p = players[s];

    // under "scarto da calare" a seat not yet opened may take the card to open with it
    if ((p->aperturaOk || rules_.scartoDaCalare) && !p->pescaOK) {
        if (const play::Result r = modelMove(play::Move{play::MoveKind::Take, -1, {}}); !r.ok()) {
            showRefusal(r.refusal);
            co_return;
        }
        p->resetBckEvidence();
        Card* card = discardArea->getDiscardCard(xEndOf(s), yEndOf(s), p->myOrient, s == 0, s == 0, p->myDeck);
        if (!card) co_return;
        if (s == 0) card->setEnableDrag(true);
        co_await pause(durations::PILE_PRESS_HOLD);
        co_return;
    }
    if (p->pescaOK) {
        p->resetBckEvidence();
        const std::vector<Card*> sel = p->getCardsSel();
        if (sel.size() != 1) {
            showMessage(tr("Scarto non ammesso"), 328);
        } else if (s == 0 && holdFittingThrow(codeOfCard(sel[0]))) {
            // warned: the card stays in the hand
        } else if (const play::Result r = modelMove(play::Move{play::MoveKind::Throw, -1, {codeOfCard(sel[0])}}); !r.ok()) {
            showRefusal(r.refusal);
        } else {
            Card* card = p->getDiscardCard();
            card->setEnableDrag(false);
            discardArea->discardCard(card, s == 1 || s == 3);
            startNexPl(false);
        }
        co_await pause(durations::PILE_PRESS_HOLD);
        co_return;
    }
    showMessage(tr("Non hai ancora aperto"), 348);
}

// ---- the table: throw one card, or lay the selected cards as melds ----

void MgrGame::clickTable() {
    if (!gameStarted) return;
    startPlayTask(clickTableCore());
}

Task MgrGame::clickTableCore() {
    if (idxCurrPl == -1 || drawPending_ || throwPending_ || exchangePending_) co_return;
    const int s = idxCurrPl;
    Giocatore* p = players[s];
    // taken before the press clears the drawn card's mark
    const bool journal = s == 0 && !p->automatic;
    UndoStep undoBefore;
    if (journal) undoBefore = undoSnapshot(UndoStep::Lay);
    p->resetBckEvidence();
    if (!p->pescaOK) {
        showMessage(tr("Devi prima pescare"), 300);
        co_return;
    }
    const std::vector<Card*> cs = p->getCardsSel();
    const size_t n = cs.size();
    const bool isVertical = s == 1 || s == 3;
    if (n == 0) co_return;

    if (n == 1) {
        if (s == 0 && holdFittingThrow(codeOfCard(cs[0]))) co_return;
        if (const play::Result r = modelMove(play::Move{play::MoveKind::Throw, -1, codesOf(cs)}); !r.ok()) {
            showRefusal(r.refusal);
            co_return;
        }
        Card* card = p->getDiscardCard();
        card->setEnableDrag(false);
        discardArea->discardCard(card, isVertical);
        throwPending_ = true;
        co_await pause(durations::THROW_THROUGH_TABLE);
        throwPending_ = false;
        startNexPl(false);
        co_return;
    }
    const size_t columnsBefore = model_.table.size();
    if (const play::Result r = modelMove(play::Move{play::MoveKind::Lay, -1, codesOf(cs)}); !r.ok()) {
        showRefusal(r.refusal);
        co_return;
    }
    if (journal) undoRecord(std::move(undoBefore));
    // the melds the game has laid, each in a column of its own and in the order it shows them
    for (size_t k = columnsBefore; k < model_.table.size(); ++k) {
        std::vector<Card*> meld = cardsFor(model_.table[k], {&p->myDeck->myDeck});
        p->removeCardGio(meld);
        for (Card* c : meld) c->setEnableDrag(false);
        // each meld's first step takes its column at once, so the melds keep the order found
        gameObject()->scene().startTask(myTable->gameObject(), myTable->execAppoggioCore(meld, -1, isVertical));
    }
    // the row closes up over the cards that went to the table
    p->reSortDeck();
    saveAfterMove();
}

// ---- laying off and taking a joker ----

void MgrGame::clickAppoggio(int idxCol) { startPlayTask(clickAppoggioCore(idxCol)); }

Task MgrGame::clickAppoggioCore(int idxCol) {
    if (idxCurrPl == -1 || drawPending_ || throwPending_ || exchangePending_) co_return;
    if (!myTable->getAllCol().count(idxCol)) co_return;
    const int s = idxCurrPl;
    Giocatore* p = players[s];
    const bool journal = s == 0 && !p->automatic;
    UndoStep undoBefore;
    if (journal) undoBefore = undoSnapshot(UndoStep::Exchange);
    // a card that goes to the table no longer marks the last one drawn
    p->resetBckEvidence();
    std::vector<Card*> cs = p->getCardsSel();
    if (cs.empty()) {
        showMessage(tr("Nessuna carta selezionata"), 400);
        co_return;
    }
    if (!p->aperturaOk) {
        showMessage(tr("Non hai ancora aperto"), 346);
        co_return;
    }

    // a chosen card that a joker of the column stands for takes the joker back first
    bool exchanged = false;
    for (auto it = cs.begin(); it != cs.end(); ++it) {
        const int idxJolly = play::exchangeIndex(model_, idxCol, codeOfCard(*it));
        if (idxJolly == -1) continue;
        Card* c = *it;
        cs.erase(it);
        exchangePending_ = true;
        if (journal) exchangeBefore_ = std::move(undoBefore);
        startPlayTask(getJollyCore(idxCol, c, myTable->getColApp(idxCol)[size_t(idxJolly)]));
        exchanged = true;
        break;
    }
    if (exchanged) {
        co_await pause(durations::EXCHANGE_WAIT);
        exchangePending_ = false;
        if (idxCurrPl != s || !myTable->getAllCol().count(idxCol)) co_return;
        // Only cards still in the hand go on: the person may have tapped meanwhile.
        std::erase_if(cs, [&](Card* c) { return !holds(p->myDeck->myDeck, c); });
        if (cs.empty()) co_return;
        if (journal) undoBefore = undoSnapshot(UndoStep::LayOff);
    }

    const play::Result r = modelMove(play::Move{play::MoveKind::LayOff, idxCol, codesOf(cs)});
    if (!r.ok()) {
        // after an exchange the cards that do not go back into the row
        if (exchanged)
            for (Card* c : cs)
                if (c->isSelect()) c->setSelect();
        showRefusal(r.refusal, 346);
        co_return;
    }
    if (journal) {
        undoBefore.kind = UndoStep::LayOff;
        undoRecord(std::move(undoBefore));
    }
    std::vector<Card*> col = cardsFor(model_.table[size_t(idxCol)], {&cs, &myTable->getColApp(idxCol)});
    p->removeCardGio(cs);
    for (Card* c : cs) c->setEnableDrag(false);
    myTable->execAttacco(col, idxCol);
    p->reSortDeck();
    saveAfterMove();
}

void MgrGame::getJolly(int idxCol, Card* c, int idxJolly) {
    if (!myTable->getAllCol().count(idxCol)) return;
    const std::vector<Card*>& col = myTable->getColApp(idxCol);
    if (idxJolly < 0 || size_t(idxJolly) >= col.size()) return;
    if (idxCurrPl == 0 && !players[0]->automatic) exchangeBefore_ = undoSnapshot(UndoStep::Exchange);
    exchangePending_ = true;
    startPlayTask(getJollyCore(idxCol, c, col[size_t(idxJolly)]));
}

// The lists change in one step, after the pauses, so that at every frame each card is in exactly one
// place and every column is a meld.
Task MgrGame::getJollyCore(int idxCol, Card* c, Card* joker) {
    const int s = idxCurrPl;
    if (s == -1) {
        exchangePending_ = false;
        co_return;
    }
    joker->selection = false;
    c->setEvidence(false);
    c->setVisible(true);
    c->setIsSelect(false);
    if (s == 1 || s == 3) {
        c->setVertical();
        co_await pause(durations::EXCHANGE_TURN);
    }
    co_await pause(durations::EXCHANGE_BEFORE);

    Giocatore* p = players[s];
    if (idxCurrPl != s || !myTable->getAllCol().count(idxCol) || !holds(p->myDeck->myDeck, c) ||
        !holds(myTable->getColApp(idxCol), joker) ||
        !modelMove(play::Move{play::MoveKind::Exchange, idxCol, {codeOfCard(c)}}).ok()) {
        exchangePending_ = false;
        co_return;
    }
    if (s == 0 && exchangeBefore_) {
        undoRecord(std::move(*exchangeBefore_));
        exchangeBefore_.reset();
    }
    std::vector<Card*> others;
    for (Card* k : myTable->getColApp(idxCol))
        if (k != joker) others.push_back(k);
    const std::vector<Card*> mine{c};
    std::vector<Card*> newApp = cardsFor(model_.table[size_t(idxCol)], {&mine, &others});
    p->remoCard(c);
    c->setNoSelect();
    c->setEnableDrag(false);
    myTable->execAttacco(newApp, idxCol);
    p->getJolly(joker, xEndOf(s), yEndOf(s));
    co_await pause(durations::EXCHANGE_AFTER);
    exchangePending_ = false;
    syncHandOrder(0);
    saveAfterMove();
}

void MgrGame::clickOrdinaCarte() {
    players[0]->reSortDeck();
    syncHandOrder(0);
}
