// The presenter's side of the game in play: the position taken from the table, moves asked of it, the
// scene's flags following it, and the check that the settled scene shows what it holds.

#include <algorithm>

#include "card/Card.hpp"
#include "platform/I18n.hpp"
#include "card/CardToken.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DeckPl.hpp"
#include "deck/DiscardArea.hpp"
#include "game/GameRequests.hpp"
#include "game/MgrGame.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "play/CardCodes.hpp"
#include "players/Giocatore.hpp"
#include "table/MyTable.hpp"
#include "ui/MgrMessage.hpp"
#include "ui/Settings.hpp"
#include "platform/Engine.hpp"
#include "platform/Prefs.hpp"

namespace {

CardRecord recordOfCard(const Card& c) {
    CardRecord r(c.valore, c.seme, c.dorso);
    r.valoreOrd = c.valoreOrd;
    r.mySemeOrder = c.mySemeOrder;
    r.valoreOrdFreez = c.valoreOrdFreez;
    r.mySemeOrderFreez = c.mySemeOrderFreez;
    r.isJollyTris = c.isJollyTris;
    return r;
}

std::string tokens(const std::vector<CardRecord>& cs) {
    std::string out;
    for (const CardRecord& c : cs) out += (out.empty() ? "" : " ") + cardToken(c);
    return out;
}

std::string tokens(const std::vector<Card*>& cs) {
    std::string out;
    for (const Card* c : cs) out += (out.empty() ? "" : " ") + cardToken(*c);
    return out;
}

}  // namespace

play::Position MgrGame::sceneAsPosition() const {
    play::Position p;
    p.dealNumber = dealNumber;
    p.players = numeroPl;
    p.seatsOut = seatsOut();
    p.rules = rules_;
    // the expert minds the points each seat brings into a match's hand
    if (const play::MatchSheet* sheet = matchSheet()) {
        p.matchLimit = sheet->limit;
        for (int s = 0; s < 4; ++s) p.carried[size_t(s)] = sheet->totals[size_t(s)];
    }
    p.first = idxInitPl;
    p.current = idxCurrPl;
    p.personTurns = numeroTurni;
    if (deckGame) p.stock = deckGame->cardDeck;
    if (discardArea)
        for (const Card* c : discardArea->disCards) p.pile.push_back(recordOfCard(*c));
    if (myTable)
        for (const auto& [k, col] : myTable->colAppo) {
            play::Column out;
            for (const Card* c : col) out.push_back(recordOfCard(*c));
            p.table.push_back(std::move(out));
        }
    for (int s = 0; s < 4; ++s) {
        const Giocatore* g = players[size_t(s)];
        if (!g) continue;
        play::SeatState& seat = p.seats[size_t(s)];
        if (modelLive_) seat.wholeHandLaid = model_.seats[size_t(s)].wholeHandLaid;
        seat.opened = g->aperturaOk;
        seat.drawn = g->pescaOK;
        if (g->myDeck)
            for (const Card* c : g->myDeck->myDeck) seat.hand.push_back(recordOfCard(*c));
    }
    // a card still gliding into a hand is the hand's already, after the cards that have landed
    gameObject()->scene().forEachLive([&](GameObject& o) {
        const Card* c = o.getComponent<Card>();
        if (!c || !c->moveTarget()) return;
        for (int s = 0; s < 4; ++s)
            if (players[size_t(s)] && players[size_t(s)]->myDeck == c->moveTarget() &&
                std::find(c->moveTarget()->myDeck.begin(), c->moveTarget()->myDeck.end(), c) == c->moveTarget()->myDeck.end())
                p.seats[size_t(s)].hand.push_back(recordOfCard(*c));
    });
    return p;
}

void MgrGame::takeModelFromScene() {
    const int asked = engine().state<GameRequests>().computerLevel;
    computerLevel_ = play::levelOf(asked).value_or(settings::computerLevel(engine().prefs()));
    model_ = sceneAsPosition();
    if (model_.current >= 0) model_.seats[size_t(model_.current)].turns = 1;
    modelLive_ = true;
    for (const auto& observe : gameStartObservers) observe(model_, dealOrder_.empty() ? nullptr : &dealOrder_);
    dealOrder_.clear();
}

const Card* MgrGame::takenFromPile() const {
    if (!modelLive_ || model_.current < 0 || !players[size_t(model_.current)]) return nullptr;
    const int code = model_.seats[size_t(model_.current)].takenFromPile;
    for (const Card* c : players[size_t(model_.current)]->myDeck->myDeck)
        if (play::codeOf(c->valore, c->seme, c->dorso) == code) return c;
    return nullptr;
}

bool MgrGame::keepsAThrow(const Giocatore* p, const std::vector<Card*>& leaving) const {
    const Card* taken = takenFromPile();
    for (const Card* c : p->myDeck->myDeck)
        if (c != taken && std::find(leaving.begin(), leaving.end(), c) == leaving.end()) return true;
    return false;
}

void MgrGame::adoptScene() {
    if (!modelLive_) return;
    // the scene shows neither the turns counted nor what each seat did with the pile
    const play::Position was = model_;
    model_ = sceneAsPosition();
    for (int s = 0; s < 4; ++s) {
        play::SeatState& seat = model_.seats[size_t(s)];
        const play::SeatState& old = was.seats[size_t(s)];
        seat.turns = old.turns;
        seat.thrown = old.thrown;
        seat.taken = old.taken;
    }
}

play::Result MgrGame::modelMove(const play::Move& m) {
    // the scene's turn and the game's are the same but for the pause after a throw through the table
    if (!modelLive_ || model_.current != idxCurrPl) return play::Result{play::Refusal::NoTurn};
    const int seat = model_.current;
    // the position before the move, only when the story listens (self-play through the scene
    // need not copy it)
    std::optional<play::Position> before;
    if (!storyObservers.empty()) before = model_;
    const play::Result r = play::apply(model_, m);
    if (!r.ok()) return r;
    // A lay-off or an exchange may come before the draw; taken back after it, its position would
    // take the drawn card back too. The turn's undo starts at the draw.
    if (m.kind == play::MoveKind::Draw || m.kind == play::MoveKind::Take) undoJournal.clear();
    syncFlags();
    for (const auto& observe : moveObservers) observe(seat, m, model_);
    if (before)
        for (const auto& observe : storyObservers) observe(*before, m);
    return r;
}

void MgrGame::syncFlags() {
    for (int s = 0; s < 4; ++s) {
        Giocatore* g = players[size_t(s)];
        if (!g) continue;
        g->aperturaOk = model_.seats[size_t(s)].opened;
        g->pescaOK = model_.seats[size_t(s)].drawn && !(drawPending_ && s == idxCurrPl);
    }
}

void MgrGame::syncHandOrder(int seat) {
    if (!modelLive_ || seat < 0 || seat > 3 || !players[size_t(seat)]) return;
    std::vector<CardRecord>& hand = model_.seats[size_t(seat)].hand;
    const std::vector<Card*>& row = players[size_t(seat)]->myDeck->myDeck;
    // only a reordering: a card on its way in keeps its place at the end
    std::vector<CardRecord> ordered;
    for (const Card* c : row)
        for (const CardRecord& r : hand)
            if (r.sameCard(*c)) ordered.push_back(r);
    for (const CardRecord& r : hand)
        if (std::none_of(ordered.begin(), ordered.end(), [&](const CardRecord& o) { return o.sameCard(r); }))
            ordered.push_back(r);
    hand = std::move(ordered);
}

void MgrGame::showRefusal(play::Refusal r, float notOpenedWidth) {
    using play::Refusal;
    switch (r) {
    case Refusal::NotDrawn: showMessage(tr("Devi prima pescare"), 300); break;
    case Refusal::NotOpened: showMessage(tr("Non hai ancora aperto"), notOpenedWidth); break;
    case Refusal::InvalidPlay: showMessage(tr("Giocata non valida"), 294); break;
    case Refusal::KeepOneToThrow: showMessage(tr("Combinazione non valida, non hai lo scarto"), 644); break;
    case Refusal::InvalidLayOff:
    case Refusal::NoJoker: showMessage(tr("Appoggio non valido"), 320); break;
    case Refusal::NoCards: showMessage(tr("Nessuna carta selezionata"), 400); break;
    case Refusal::ThrowBack: showMessage(tr("Non puoi scartare la carta appena presa dal pozzo"), 700); break;
    case Refusal::PileCardUnused: showMessage(tr("La carta presa dal pozzo va calata o attaccata in questo turno"), 820); break;
    case Refusal::PileCardUseless:
        showMessage(players[0] && players[0]->aperturaOk ? tr("Puoi prendere dal pozzo solo una carta da calare subito")
                                                         : tr("Puoi prendere dal pozzo solo per aprire con quella carta"),
                    760);
        break;
    case Refusal::ThrowFits: showMessage(tr("Questa carta si attacca sul tavolo: non puoi scartarla"), 720); break;
    default: break;  // the rest are presses at the wrong moment, which do nothing
    }
}

std::vector<std::string> MgrGame::chkModel() const {
    std::vector<std::string> bad;
    if (!modelLive_ || !inGame_ || movePending() || !dealPending_.empty()) return bad;
    // the scene shows the position once everything has landed and the turn has passed
    if (idxCurrPl != model_.current) return bad;
    bool moving = false;
    gameObject()->scene().forEachLive([&](GameObject& o) {
        if (const Card* c = o.getComponent<Card>()) moving = moving || c->isMoveOn() || c->isMoving || c->moveTarget();
    });
    if (moving) return bad;
    const play::Position shown = sceneAsPosition();
    if (shown.stock != model_.stock) bad.push_back("the stock differs from the game's");
    if (tokens(shown.pile) != tokens(model_.pile))
        bad.push_back("the pile shows " + tokens(shown.pile) + ", the game holds " + tokens(model_.pile));
    if (shown.table.size() != model_.table.size()) bad.push_back("the table shows another number of columns");
    for (size_t k = 0; k < std::min(shown.table.size(), model_.table.size()); ++k)
        if (tokens(shown.table[k]) != tokens(model_.table[k]))
            bad.push_back("column " + std::to_string(k) + " shows " + tokens(shown.table[k]) + ", the game holds " +
                          tokens(model_.table[k]));
    for (int s = 0; s < 4; ++s) {
        const std::vector<CardRecord>& mine = model_.seats[size_t(s)].hand;
        const std::vector<Card*>& row = players[size_t(s)]->myDeck->myDeck;
        if (tokens(row) != tokens(mine))
            bad.push_back("hand " + std::to_string(s) + " shows " + tokens(row) + ", the game holds " + tokens(mine));
        if (players[size_t(s)]->aperturaOk != model_.seats[size_t(s)].opened)
            bad.push_back("seat " + std::to_string(s) + " shows another opening");
    }
    return bad;
}
