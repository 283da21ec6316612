// The moves of a turn: the draw, the pile, melds from the hand, laying off and taking a joker. The
// same tasks serve the person and the computer seats; only the person is told why a move is refused.

#include <algorithm>

#include "card/Card.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DeckPl.hpp"
#include "deck/DiscardArea.hpp"
#include "game/Durations.hpp"
#include "game/MgrGame.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "players/Giocatore.hpp"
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

std::vector<Card*> cardsOf(const CardList& cs) {
    std::vector<Card*> out;
    out.reserve(cs.size());
    for (CardRecord* r : cs) out.push_back(static_cast<Card*>(r));
    return out;
}

void sortByValore(std::vector<Card*>& cs) {
    CardList l = recordsOf(cs);
    Scala40::sortListByValore(l);
    cs = cardsOf(l);
}

void sortByAppoggio(std::vector<Card*>& cs) {
    CardList l = recordsOf(cs);
    Scala40::sortListByAppoggio(l);
    cs = cardsOf(l);
}

bool holds(const std::vector<Card*>& list, const Card* c) { return std::find(list.begin(), list.end(), c) != list.end(); }

// What the meld check writes on jokers and aces. A refused trial of table cards with hand cards must
// not leave its guesses on the table's meld, which the joker rule reads later.
struct RecordsSnapshot {
    struct Entry {
        Card* card;
        int valoreOrd, mySemeOrder;
        bool isJollyTris;
    };
    std::vector<Entry> entries;
    explicit RecordsSnapshot(const std::vector<Card*>& cs) {
        for (Card* c : cs) entries.push_back({c, c->valoreOrd, c->mySemeOrder, c->isJollyTris});
    }
    void restore() const {
        for (const Entry& e : entries) {
            e.card->valoreOrd = e.valoreOrd;
            e.card->mySemeOrder = e.mySemeOrder;
            e.card->isJollyTris = e.isJollyTris;
        }
    }
};

}  // namespace

void MgrGame::layOnColumn(std::vector<Card*> cards, int idxCol) {
    for (Card* c : cards) c->setValoreOrdFreez();
    sortByAppoggio(cards);
    myTable->execAttacco(std::move(cards), idxCol);
}

void MgrGame::showMessage(const std::string& text, float width) {
    if (mgrMessage && idxCurrPl != -1) mgrMessage->displayMessage(0, text, players[idxCurrPl]->automatic, width, 50);
}

Card* MgrGame::lookDiscardCard() const { return discardArea ? discardArea->lookDiscardCard() : nullptr; }

bool MgrGame::keepsAThrow(const Giocatore* p, const std::vector<Card*>& leaving) const {
    const std::vector<Card*>& hand = p->myDeck->myDeck;
    return keepsAThrow(std::vector<const CardRecord*>(hand.begin(), hand.end()),
                       std::vector<const CardRecord*>(leaving.begin(), leaving.end()), takenFromPile_);
}

namespace {
constexpr const char* kNoThrowBack = "Non puoi scartare la carta appena presa dal pozzo";
constexpr float kNoThrowBackWidth = 700;

// exactly one card selected, and it is the one just taken from the pile
bool throwsBack(const Giocatore* p, const Card* taken) {
    const std::vector<Card*> sel = p->getCardsSel();
    return taken && sel.size() == 1 && sel.front() == taken;
}
}  // namespace

// ---- the draw ----

void MgrGame::getNextCard(bool riordina) { startPlayTask(getNextCardCore(riordina)); }

Task MgrGame::getNextCardCore(bool /*riordina*/) {
    if (idxCurrPl == -1) co_return;
    const int s = idxCurrPl;
    Giocatore* p = players[s];
    if (p->pescaOK || drawPending_ || throwPending_ || exchangePending_) co_return;

    Card* card = getNextCard(gameObject(), p->myOrient, !p->automatic, !p->automatic);
    if (!card) {
        // The stock is empty: the game ends with no winner, and is counted as interrupted.
        removeSave();
        gameStarted = false;
        engine().log().write("Game Started FALSE! <<<<<<");
        showHandsThenPanel(*this, -1);
        idxCurrPl = -1;
        co_return;
    }
    drawPending_ = true;
    if (s == 0) card->setEnableDrag(true);
    card->addCardDeck(xEndOf(s), yEndOf(s), s == 3 ? kDrawSpeedEast : kDrawSpeed, false, p->myDeck);
    while (card->isMove) co_await pause(durations::DRAW_POLL);
    players[0]->reSortDeck();
    p->pescaOK = true;
    drawPending_ = false;
    saveAfterMove();
}

// ---- the pile: take the top card, or throw the selected one ----

void MgrGame::clickDiscardCard() { startPlayTask(clickDiscardCardCore()); }

Task MgrGame::clickDiscardCardCore() {
    if (idxCurrPl == -1 || drawPending_ || throwPending_ || exchangePending_) co_return;
    const int s = idxCurrPl;
    Giocatore* p = players[s];

    if (p->aperturaOk && !p->pescaOK) {
        p->resetBckEvidence();
        Card* card = discardArea->getDiscardCard(xEndOf(s), yEndOf(s), p->myOrient, s == 0, s == 0, p->myDeck);
        if (!card) co_return;
        if (s == 0) card->setEnableDrag(true);
        p->pescaOK = true;
        takenFromPile_ = card;
        co_await pause(durations::PILE_PRESS_HOLD);
        co_return;
    }
    if (p->pescaOK) {
        p->resetBckEvidence();
        if (throwsBack(p, takenFromPile_)) {
            showMessage(kNoThrowBack, kNoThrowBackWidth);
        } else if (Card* card = p->getDiscardCard()) {
            card->setEnableDrag(false);
            discardArea->discardCard(card, s == 1 || s == 3);
            startNexPl(false);
        } else {
            showMessage("Scarto non ammesso", 328);
        }
        co_await pause(durations::PILE_PRESS_HOLD);
        co_return;
    }
    showMessage("Non hai ancora aperto", 348);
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
    // taken before the press clears the drawn card's mark and the meld search writes on the cards
    const bool journal = s == 0 && !p->automatic;
    UndoStep undoBefore;
    if (journal) undoBefore = undoSnapshot(UndoStep::Lay);
    p->resetBckEvidence();
    if (!p->pescaOK) {
        showMessage("Devi prima pescare", 300);
        co_return;
    }
    const std::vector<Card*> cs = p->getCardsSel();
    const size_t n = cs.size();
    const bool isVertical = s == 1 || s == 3;
    if (n == 0) co_return;

    if (n == 1) {
        if (throwsBack(p, takenFromPile_)) {
            showMessage(kNoThrowBack, kNoThrowBackWidth);
            co_return;
        }
        Card* card = p->getDiscardCard();
        if (!card) co_return;
        card->setEnableDrag(false);
        discardArea->discardCard(card, isVertical);
        throwPending_ = true;
        co_await pause(durations::THROW_THROUGH_TABLE);
        throwPending_ = false;
        startNexPl(false);
        co_return;
    }
    if (n == 2) {
        showMessage("Giocata non valida", 294);
        co_return;
    }
    if (!keepsAThrow(p, cs)) {
        showMessage("Combinazione non valida, non hai lo scarto", 644);
        co_return;
    }

    const CombList melds = Scala40::findCombinaziona(recordsOf(cs), !p->aperturaOk);
    if (melds.empty()) {
        showMessage("Giocata non valida", 294);
        co_return;
    }
    // Each meld is checked once more before it goes down. The seat counts as opened only once melds
    // that pass are on their way, and an opening whose passing melds come to less than 40 is refused
    // whole: no seat is marked as opened without its 40 on the table.
    std::vector<std::vector<Card*>> checked;
    int points = 0;
    for (const Combination& m : melds) {
        std::vector<Card*> meld = cardsOf(m);
        sortByValore(meld);
        const int v = Scala40::chkCombinaziona(recordsOf(meld));
        if (v <= 0) continue;
        points += v;
        checked.push_back(std::move(meld));
    }
    if (checked.empty() || (!p->aperturaOk && points < Scala40::VAL_APERTURA)) {
        showMessage("Giocata non valida", 294);
        co_return;
    }
    if (journal) undoRecord(std::move(undoBefore));
    p->aperturaOk = true;
    for (std::vector<Card*>& meld : checked) {
        p->removeCardGio(meld);
        for (Card* c : meld) {
            if (c->valore == Card::VAL_JOLLY || c->valore == 1) c->setValoreOrdFreez();
            c->setEnableDrag(false);
        }
        sortByAppoggio(meld);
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
        showMessage("Nessuna carta selezionata", 400);
        co_return;
    }
    if (!p->aperturaOk) {
        showMessage("Non hai ancora aperto", 346);
        co_return;
    }

    bool exchanged = false;
    {
        const std::vector<Card*>& cApp = myTable->getColApp(idxCol);
        // a card that would free the joker into a column that is no meld frees nothing
        const auto [pick, idxJolly] = chooseExchange(recordsOf(cApp), recordsOf(cs));
        if (pick >= 0) {
            Card* c = cs[size_t(pick)];
            cs.erase(cs.begin() + pick);
            exchangePending_ = true;
            if (journal) exchangeBefore_ = std::move(undoBefore);
            startPlayTask(getJollyCore(idxCol, c, cApp[size_t(idxJolly)]));
            exchanged = true;
        }
    }
    if (exchanged) {
        co_await pause(durations::EXCHANGE_WAIT);
        exchangePending_ = false;
        if (idxCurrPl != s || !myTable->getAllCol().count(idxCol)) co_return;
        // Only cards still in the hand go on: the person may have tapped meanwhile.
        std::erase_if(cs, [&](Card* c) { return !holds(p->myDeck->myDeck, c); });
        if (cs.empty()) co_return;
        if (journal) undoBefore = undoSnapshot(UndoStep::LayOff);
    } else if (!keepsAThrow(p, cs)) {
        showMessage("Combinazione non valida, non hai lo scarto", 644);
        co_return;
    }
    if (exchanged && !keepsAThrow(p, cs)) {
        for (Card* c : cs)
            if (c->isSelect()) c->setSelect();
        showMessage("Combinazione non valida, non hai lo scarto", 644);
        co_return;
    }

    const std::vector<Card*>& cApp = myTable->getColApp(idxCol);
    std::vector<Card*> combined = cs;
    combined.insert(combined.end(), cApp.begin(), cApp.end());
    sortByValore(combined);
    const RecordsSnapshot before(cApp);
    if (!chkAppoggio(combined)) {
        before.restore();
        // after an exchange the cards that do not fit go back into the row
        if (exchanged)
            for (Card* c : cs)
                if (c->isSelect()) c->setSelect();
        showMessage("Appoggio non valido", 320);
        co_return;
    }
    if (journal) {
        undoBefore.kind = UndoStep::LayOff;
        undoRecord(std::move(undoBefore));
    }
    p->removeCardGio(cs);
    for (Card* c : cs) c->setEnableDrag(false);
    layOnColumn(std::move(combined), idxCol);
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
        !chkJollyExchange(recordsOf(myTable->getColApp(idxCol)), joker, c)) {
        exchangePending_ = false;
        co_return;
    }
    if (s == 0 && exchangeBefore_) {
        undoRecord(std::move(*exchangeBefore_));
        exchangeBefore_.reset();
    }
    p->remoCard(c);
    c->setNoSelect();
    c->setEnableDrag(false);
    const std::vector<Card*>& col = myTable->getColApp(idxCol);
    const int idxJolly = int(std::find(col.begin(), col.end(), joker) - col.begin());
    layOnColumn(cardsOf(exchangedColumn(recordsOf(col), idxJolly, c)), idxCol);
    p->getJolly(joker, xEndOf(s), yEndOf(s));
    co_await pause(durations::EXCHANGE_AFTER);
    exchangePending_ = false;
    saveAfterMove();
}

void MgrGame::clickOrdinaCarte() { players[0]->reSortDeck(); }
