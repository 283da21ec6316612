// The saved game: taking the table's state at a rest point, and putting it back.

#include <chrono>

#include "card/Card.hpp"
#include "platform/I18n.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DeckPl.hpp"
#include "deck/DiscardArea.hpp"
#include "deck/UtilGame.hpp"
#include "play/DealNumber.hpp"
#include "game/GameRequests.hpp"
#include "game/MgrGame.hpp"
#include "game/SaveGame.hpp"
#include "platform/DataFiles.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "play/CardCodes.hpp"
#include "players/Giocatore.hpp"
#include "table/MyTable.hpp"

namespace {
// Packs value, suit and back into the single number the save works with. tableCard in putOnTable
// takes the same number apart again with the three UtilGame getters.
int codeOf(const Card& c) { return UtilGame::getCodeCard(c.valore, c.seme, c.dorso); }
bool seatPlays(int seat, int numeroPl) { return numeroPl == 4 || seat == 0 || seat == 2; }
// With two players the seats in play are 0 and 2 but the owners are 0 and 1, so seat 2 gives owner
// 1; with four, seat and owner are the same. Filter with seatPlays first: with two players seat 1
// or 3 would come out as owner 0.
int ownerOfSeat(int seat, int numeroPl) { return numeroPl == 4 ? seat : seat == 2 ? 1 : 0; }
}  // namespace

// Copies the live lists into g and returns true only at a rest point. The two guards return before
// g is touched, but a refusal by the last check leaves g filled, so a caller must go by the result
// alone.
bool MgrGame::captureSave(SavedGame& g) const {
    // idxCurrPl is -1 when no turn is running, and it indexes players and model_.seats below.
    // Cards still pending for a hand or the table would be missing from the lists.
    if (!inGame_ || idxCurrPl < 0 || idxCurrPl > 3 || !dealPending_.empty() || !tablePending_.empty()) return false;
    if (!DealNumber::valid(dealNumber) || !deckGame || !discardArea || !myTable) return false;
    g = SavedGame{};
    g.dealNumber = dealNumber;
    g.numeroPl = numeroPl;
    g.idxInitPl = idxInitPl;
    g.idxCurrPl = idxCurrPl;
    g.numeroTurni = numeroTurni;
    g.stock = deckGame->cardDeck;
    for (const Card* c : discardArea->disCards) g.pile.push_back(codeOf(*c));
    for (int s = 0; s < 4; ++s) {
        if (!seatPlays(s, numeroPl)) continue;
        SavedSeat& seat = g.seats[size_t(s)];
        seat.opened = players[s]->aperturaOk;
        seat.drawn = players[s]->pescaOK;
        for (const Card* c : players[s]->myDeck->myDeck) seat.hand.push_back(codeOf(*c));
        // What a seat has thrown and taken is read from the model, not from the cards in the
        // scene. Without a live model both lists stay empty, and toLines then writes no line for
        // them.
        if (modelLive_) {
            seat.thrown = model_.seats[size_t(s)].thrown;
            seat.taken = model_.seats[size_t(s)].taken;
        }
    }
    // The column's index is dropped and only the order is kept: putOnTable lays the columns again
    // as 0, 1, 2 and so on.
    for (const auto& [idx, col] : myTable->colAppo) {
        std::vector<SavedCard> out;
        for (const Card* c : col) {
            SavedCard sc;
            sc.code = codeOf(*c);
            sc.valoreOrd = c->valoreOrd;
            sc.mySemeOrder = c->mySemeOrder;
            sc.valoreOrdFreez = c->valoreOrdFreez;
            sc.mySemeOrderFreez = c->mySemeOrderFreez;
            sc.isJollyTris = c->isJollyTris;
            out.push_back(sc);
        }
        g.table.push_back(std::move(out));
    }
    // The card taken from the pile is noted only while it is still in the hand, because
    // SaveGame::check refuses a save whose taken card is not held by the seat in turn.
    for (const Card* c : players[idxCurrPl]->myDeck->myDeck)
        if (modelLive_ && codeOf(*c) == model_.seats[size_t(idxCurrPl)].takenFromPile) g.taken = codeOf(*c);
    // a card on its way between lists is in none: not a rest point
    return SaveGame::check(g).empty();
}

// Returns false without a log line when there is no file service or the table is not at a rest
// point; the file on disk then stays as it was. Once a write is tried, its outcome is logged
// either way.
bool MgrGame::saveGame() {
    DataFiles* files = engine().services().files;
    if (!files) return false;
    // A steady clock does not jump when the system time is set. The time covers capture, check and
    // write, including any wait for the folder's lock.
    const auto t0 = std::chrono::steady_clock::now();
    SavedGame g;
    if (!captureSave(g)) return false;
    const bool ok = SaveGame::write(*files, g);
    lastSaveMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    engine().log().write("save: turn " + std::to_string(numeroTurni) + " seat " + std::to_string(idxCurrPl) +
                         (ok ? " written in " : " NOT written in ") + std::to_string(lastSaveMs) + " ms");
    return ok;
}

// The range test must come first, since idxCurrPl indexes players and is -1 between games.
void MgrGame::saveAfterMove() {
    // a computer's turn is saved at its start only: it resumes from there
    if (idxCurrPl < 0 || idxCurrPl > 3 || players[idxCurrPl]->automatic) return;
    saveGame();
}

void MgrGame::removeSave() {
    if (DataFiles* files = engine().services().files) SaveGame::remove(*files);
}

// The order matters: putOnTable leaves no seat in turn, so the seat is set after it; the model is
// then taken from the laid cards and completed from the save; a computer's turn starts last, when
// all it may look at is in place.
bool MgrGame::restoreSaved(const SavedGame& g) {
    if (!putOnTable(g)) return false;
    idxCurrPl = g.idxCurrPl;
    gameStarted = true;
    engine().prefs().setInt("idxCurrPl", idxCurrPl);
    Giocatore* p = players[idxCurrPl];
    myTable->setPlayActive(idxCurrPl, p->automatic);
    if (p->automatic) p->pescaOK = false;  // a computer's turn starts again
    takeModelFromScene();
    // putOnTable does not lay out these two lists, so they go straight from the save into the
    // model, after takeModelFromScene has filled it.
    for (int s = 0; s < 4; ++s) {
        model_.seats[size_t(s)].thrown = g.seats[size_t(s)].thrown;
        model_.seats[size_t(s)].taken = g.seats[size_t(s)].taken;
    }
    // the person's turn goes on: the card taken from the pile is still not to be thrown back
    if (!p->automatic)
        for (const CardRecord& c : model_.seats[size_t(idxCurrPl)].hand)
            if (play::codeOf(c) == g.taken) model_.seats[size_t(idxCurrPl)].takenFromPile = g.taken;
    if (p->automatic) p->execTurno();
    return true;
}

// Lays out all cards of g. It picks seats and owners by the member numeroPl, not by g.numeroPl, so
// the two must agree before the call; showPosition sets the member for this reason. On failure the
// table is cleared again.
bool MgrGame::putOnTable(const SavedGame& g) {
    Scene& scene = gameObject()->scene();
    // No seat is in turn while cards are being placed: personPlays is false, and captureSave
    // refuses, so a half-laid table cannot overwrite the save.
    idxCurrPl = -1;
    dealNumber = g.dealNumber;
    engine().state<GameRequests>().lastDealNumber = dealNumber;
    idxInitPl = g.idxInitPl;
    numeroTurni = g.numeroTurni;
    if (lblDealNumber && lblDealNumber->text) lblDealNumber->text->text = trf("Partita n. {0}", dealNumber);
    engine().log().write("resume: deal number " + std::to_string(dealNumber) + ", turn " + std::to_string(numeroTurni) +
                         ", seat " + std::to_string(g.idxCurrPl));

    discardArea->resetIdxOrder();
    deckGame->cardDeck = g.stock;
    deckGame->valFirstCard = g.stock.empty() ? -1 : g.stock.front();
    inGame_ = true;
    deckGame->startMano();
    if (!g.stock.empty()) deckGame->displayDorso(g.stock.front());
    if (numCardBox) numCardBox->setActive(true);

    for (int s = 0; s < 4; ++s) {
        if (!seatPlays(s, numeroPl)) continue;
        Giocatore* p = players[s];
        for (int code : g.seats[size_t(s)].hand) {
            Card* c = getCardPl(code, ownerOfSeat(s, numeroPl));
            // Only the cards of seat 0, the person's, can be dragged.
            if (s == 0) c->setEnableDrag(true);
            p->myDeck->addCard(c, false);
        }
        p->aperturaOk = g.seats[size_t(s)].opened;
        p->pescaOK = g.seats[size_t(s)].drawn;
    }
    // Makes a card that belongs to no hand, starting at the stock's place. Pile cards are made
    // selectable, table cards are not.
    auto tableCard = [&](int code, bool selectable) {
        Card* c = scene.instantiate(TYPE_CARD, gameObject())->getComponent<Card>();
        c->initCard(100, UtilGame::getRealValCard(code), UtilGame::getSemeCard(code), UtilGame::getDorsoCard(code),
                    SC_GAME, 1, selectable, true, this);
        c->positionCard(deckGame->xDeckGame, deckGame->yDeckGame);
        return c;
    };
    for (int code : g.pile) discardArea->discardCard(tableCard(code, true), false);
    for (size_t k = 0; k < g.table.size(); ++k) {
        std::vector<Card*> col;
        for (const SavedCard& sc : g.table[k]) col.push_back(tableCard(sc.code, false));
        myTable->execAttacco(col, int(k));
        // execAttacco freezes what each card stands for now: put back what was saved
        const std::vector<Card*>& laid = myTable->getColApp(int(k));
        // Cards are matched by position, so the laid column must have the order of the saved one.
        for (size_t i = 0; i < laid.size(); ++i) {
            const SavedCard& sc = g.table[k][i];
            laid[i]->valoreOrd = sc.valoreOrd;
            laid[i]->mySemeOrder = sc.mySemeOrder;
            laid[i]->valoreOrdFreez = sc.valoreOrdFreez;
            laid[i]->mySemeOrderFreez = sc.mySemeOrderFreez;
            laid[i]->isJollyTris = sc.isJollyTris;
        }
    }

    // Only the first fault is logged. resetMano also turns inGame_ off, and the false result keeps
    // restoreSaved from starting a turn.
    const std::vector<std::string> bad = chkConsistency();
    if (!bad.empty()) {
        engine().log().write("resume: the saved game is not sound (" + bad.front() + ")");
        resetMano();
        return false;
    }
    return true;
}

// Turns the position into a SavedGame so that putOnTable can lay it like a resumed game. The
// thrown and taken lists are left out, as putOnTable does not read them.
void MgrGame::showPosition(const play::Position& p) {
    resetMano();
    SavedGame g;
    g.dealNumber = p.dealNumber;
    g.numeroPl = p.players;
    g.idxInitPl = p.first;
    g.idxCurrPl = p.current;
    g.numeroTurni = p.personTurns;
    g.stock = p.stock;
    for (const CardRecord& c : p.pile) g.pile.push_back(play::codeOf(c));
    for (int s = 0; s < 4; ++s) {
        g.seats[size_t(s)].opened = p.seats[size_t(s)].opened;
        g.seats[size_t(s)].drawn = p.seats[size_t(s)].drawn;
        for (const CardRecord& c : p.seats[size_t(s)].hand) g.seats[size_t(s)].hand.push_back(play::codeOf(c));
    }
    // The braces below fill SavedCard by position, so they depend on the order of its fields.
    for (const play::Column& col : p.table) {
        std::vector<SavedCard> out;
        for (const CardRecord& c : col)
            out.push_back(SavedCard{play::codeOf(c), c.valoreOrd, c.mySemeOrder, c.valoreOrdFreez, c.mySemeOrderFreez,
                                    c.isJollyTris});
        g.table.push_back(std::move(out));
    }
    // nobody plays a position looked at: presses do nothing, and every hand shows its cards
    for (Giocatore* pl : players) pl->setAutomatic(true);
    // Must be set before putOnTable, which decides by it which seats get cards.
    numeroPl = p.players;
    dealNumber = p.dealNumber;
    if (!putOnTable(g)) return;
    for (Giocatore* pl : players)
        for (Card* c : pl->myDeck->myDeck) c->setVisible(true);
    // With no seat in turn captureSave refuses, so looking at a position never replaces the saved
    // game; the table still marks the seat whose turn it was.
    idxCurrPl = -1;
    myTable->setPlayActive(p.current, true);
}
