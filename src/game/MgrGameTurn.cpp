// Whose turn it is, the end of a game and the next one.

#include "card/Card.hpp"
#include "platform/I18n.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DeckPl.hpp"
#include "deck/DiscardArea.hpp"
#include "deck/UtilGame.hpp"
#include "game/Durations.hpp"
#include "game/MgrGame.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "players/Giocatore.hpp"
#include "table/MyTable.hpp"
#include "ui/HandsShown.hpp"
#include "ui/MgrMessage.hpp"

void MgrGame::startNexPl(bool isStart) {
    const int s = idxCurrPl;
    if (s < 0 || s > 3) return;
    // a throw ends what can be taken back
    undoJournal.clear();
    if (players[s]->isWinner()) {
        endGame(s);
        return;
    }
    if (!isStart) {
        players[s]->reSortDeck();
        idxCurrPl = nextSeatInPlay(s);
    }
    engine().prefs().setInt("idxCurrPl", idxCurrPl);
    if (idxCurrPl == 0) ++numeroTurni;
    Giocatore* p = players[idxCurrPl];
    p->pescaOK = false;
    // the deal stands: from here on the game in play judges every move
    if (isStart) takeModelFromScene();
    drawPending_ = throwPending_ = false;
    myTable->setPlayActive(idxCurrPl, p->automatic);
    // a rest point: the turn begins; a computer seat resumes from here
    saveGame();
    if (p->automatic) p->execTurno();
}

// seat s has emptied its hand
void MgrGame::endGame(int s) {
    Log& log = engine().log();
    log.write("VINCE GIOCATORE " + std::to_string(s) + " !!!!  Numero turni [" + std::to_string(numeroTurni) + "]");
    removeSave();
    if (match_) scoreHand(s);
    else if (links.incrStatistiche) links.incrStatistiche(numeroPl, s == 0 ? 2 : 3);
    gameStarted = false;
    log.write("Game Started FALSE! <<<<<<");
    // the others' cards turn face up, then the panel
    showHandsThenPanel(*this, s);
    idxCurrPl = -1;
}

bool MgrGame::GetIsCurrPlayerAutomatic() const { return idxCurrPl == -1 || players[idxCurrPl]->automatic; }

// from the turn's start, a moment before the first press is taken, to the throw
bool MgrGame::personPlays() const { return idxCurrPl == 0 && players[0] && !players[0]->automatic; }

void MgrGame::newMano() {
    // the panel's control may be pressed twice before it hides; one new game is enough
    if (newManoPending_) return;
    newManoPending_ = true;
    gameObject()->scene().startTask(gameObject(), newManoCore());
}

Task MgrGame::newManoCore() {
    numeroTurni = 0;
    // "Nuova partita a punti": the match over, a new one as the settings ask
    if (matchEnded()) beginMatchFromSettings();
    co_await pause(durations::NEW_GAME_BEFORE_CLEAR);
    if (numCardBox) numCardBox->setActive(false);
    resetMano();
    if (mgrMessage) mgrMessage->displayMessageForAll(tr("Sto mischiando le carte..."), 386, 50);
    co_await pause(durations::NEW_GAME_SHUFFLE);
    newManoPending_ = false;
    distribCard();
}

void MgrGame::resetMano() {
    undoJournal.clear();
    modelLive_ = false;
    for (Giocatore* p : players) p->resetPlayer();
    discardArea->reset();
    deckGame->resetMano();
    myTable->reset();
    // A card still gliding into a hand is in no list yet; it goes too, and its task with it.
    gameObject()->scene().forEachLive([](GameObject& o) {
        Card* c = o.getComponent<Card>();
        if (c && c->moveTarget()) c->removeMe();
    });
    if (dealTask_) dealTask_->destroy();
    dealTask_ = nullptr;
    if (playTasks_) playTasks_->destroy();
    playTasks_ = nullptr;
    drawPending_ = throwPending_ = exchangePending_ = false;
    dealPending_.clear();
    dealHurried_ = false;
    inGame_ = false;
}

void MgrGame::ShowWaitTurnAlert() {
    if (idxCurrPl != -1 && mgrMessage) mgrMessage->displayMessageForAll(tr("Attendi il tuo turno"), 305, 50);
}

void MgrGame::clickHome() { engine().loadScene("MainMenu"); }

void MgrGame::test() {
    if (!reset) {
        reset = true;
        distribCard();
    } else {
        reset = false;
        resetMano();
    }
}

GameObject* MgrGame::playTasks() {
    if (!playTasks_) playTasks_ = gameObject()->scene().create("playTasks", gameObject());
    return playTasks_;
}

void MgrGame::startPlayTask(Task t) { gameObject()->scene().startTask(playTasks(), std::move(t)); }

float MgrGame::xEndOf(int seat) const { return UtilGame::getXEnd4Pl(seat, numeroPl, xPlOvest, xPlEast); }
float MgrGame::yEndOf(int seat) const { return UtilGame::getYEnd4Pl(seat, numeroPl, yPlSud, yPlNord); }
