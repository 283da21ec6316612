#include "game/MgrGame.hpp"
#include "platform/I18n.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "card/Card.hpp"
#include "card/CardToken.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DeckPl.hpp"
#include "deck/DiscardArea.hpp"
#include "deck/UtilGame.hpp"
#include "play/DealNumber.hpp"
#include "game/Durations.hpp"
#include "game/GameRequests.hpp"
#include "game/SaveGame.hpp"
#include "platform/DataFiles.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "rules/Scala40.hpp"
#include "stats/MgrDbFile.hpp"
#include "players/Giocatore.hpp"
#include "table/MyTable.hpp"
#include "ui/Widgets.hpp"

namespace {

constexpr float kDealFrom = 0.09f;  // dealt cards leave from just right of the stock's centre
constexpr float kDealSpeed = 1.0f;  // not used by the glide, which has one speed
constexpr float kStockAwayX = 300;  // the new stock waits off the table until the first deal

struct SeatRow {
    const char* player;
    const char* hand;  // names as the scene has always had them, typos included
    int orient;
};
constexpr std::array<SeatRow, 4> kSeats{{
    {"Giocatore 1", "deckPlSud", 1},
    {"Giocatore 2", "desckPlOvest", 2},
    {"Giocatore 3", "deckPlNord", 3},
    {"Giocatore 4", "desckPlEast", 4},
}};

std::array<int, 3> identityOf(int code) {
    return {UtilGame::getRealValCard(code), UtilGame::getSemeCard(code), UtilGame::getDorsoCard(code)};
}

}  // namespace

// ---- scene start ----

void MgrGame::initScene() {
    Scene& scene = gameObject()->scene();
    Engine& e = engine();
    GameRequests& asked = e.state<GameRequests>();

    numCardBox = scene.find("numCardBox");
    if (numCardBox) numCardBox->setActive(false);

    const int width = e.screen().currentResolutionWidth;
    e.prefs().setInt("whCurr", width);
    if (isLayout1280(width)) {
        xPlSud = -7.7f, yPlSud = -4.3f;
        xPlOvest = -9.0f, yPlOvest = 4.3f;
        xPlNord = -6.5f, yPlNord = 5.3f;
        xPlEast = 9.0f, yPlEast = 4.3f;
    }
    // The menu stores 2, 3 or 4; anything else plays as two. A resumed game plays as it was saved.
    numeroPl = play::tableSize(e.prefs().getInt("numPlayer"));
    beginMatchFromSettings();
    std::optional<SavedGame> resume;
    if (asked.resume && e.services().files) resume = SaveGame::load(*e.services().files, &e.log());
    asked.resume = false;
    if (resume) {
        numeroPl = resume->numeroPl;
        e.prefs().setInt("numPlayer", numeroPl);
    }

    GameObject* table = myTable->gameObject();
    const std::array<std::array<float, 2>, 4> anchors{{{xPlSud, yPlSud}, {xPlOvest, yPlOvest},
                                                       {xPlNord, yPlNord}, {xPlEast, yPlEast}}};
    for (int seat = 0; seat < 4; ++seat) {
        GameObject* o = scene.instantiate(TYPE_GIOCA, table);
        Giocatore* g = o->getComponent<Giocatore>();
        g->initGio(anchors[seat][0], anchors[seat][1], kSeats[seat].orient, kSeats[seat].hand);
        g->setAutomatic(seat != 0);
        g->setMgrGame(this);
        o->name = kSeats[seat].player;
        players[seat] = g;
    }

    deckGame = scene.instantiate(TYPE_DECK_CARD, table)->getComponent<DeckCard>();
    deckGame->setTextCount(txtCount);
    deckGame->initDeckCard(this);
    deckGame->positionDeck(kStockAwayX, 0);

    discardArea = scene.instantiate(TYPE_DISCARD_AREA, gameObject())->getComponent<DiscardArea>();
    discardArea->setMgrGame(this);

    // the deal number, small in the lower left corner
    lblDealNumber = ui::label(scene, "lblNumeroPartita", nullptr, UiRect{{0, 0}, {0, 0}, {12, 8}, {220, 22}}, "", 15,
                              ui::kCream, false, ui::kOrderControls, -1);
    // readable in the smallest window too
    lblDealNumber->text->minPixels = ui::kMinTextPixels;

    nextDealNumber = asked.deal;
    asked.deal = 0;
    if (resume) {
        if (restoreSaved(*resume)) return;
        // the file read but the table it gives is not sound: keep it aside, deal afresh
        if (auto kept = SaveGame::setAside(*e.services().files))
            e.log().write("saved game set aside as " + *kept);
    }
    if (dealOnStart) distribCard();
}

// ---- the deal ----

void MgrGame::distribCard() {
    // A deal is nobody's turn, also when a game is dealt again without having ended.
    idxCurrPl = -1;
    // a match counts once, at its first hand; its hands count in no single game's statistics
    const int statType = match_ ? MgrDbFile::typeFor(numeroPl, true) : numeroPl;
    if (links.incrStatistiche && !(match_ && matchStartCounted_)) links.incrStatistiche(statType, 1);
    matchStartCounted_ = match_.has_value();
    if (links.setCanShowAd) links.setCanShowAd(true);
    const int started = links.getStatistiche ? links.getStatistiche(statType, 1) : 0;
    engine().log().write("PARTITA N° " + std::to_string(started));
    discardArea->resetIdxOrder();
    // the number fixes the shuffle and who begins; a fresh one keeps the turn going round the table
    const int next = nextFirstSeat();
    GameRequests& run = engine().state<GameRequests>();
    dealNumber = DealNumber::valid(nextDealNumber) ? nextDealNumber
                 : run.freshFromDevice             ? DealNumber::freshFromDevice(next, numeroPl)
                                                   : DealNumber::fresh(engine().random(), next, numeroPl);
    nextDealNumber = 0;
    engine().log().write("deal number " + std::to_string(dealNumber));
    run.lastDealNumber = dealNumber;
    removeSave();
    if (lblDealNumber && lblDealNumber->text) lblDealNumber->text->text = trf("Partita n. {0}", dealNumber);
    deckGame->initMano(dealNumber);
    inGame_ = true;
    dealHurried_ = false;
    if (dealTask_) dealTask_->destroy();
    dealTask_ = gameObject()->scene().create("distribCard", gameObject());
    gameObject()->scene().startTask(dealTask_, distribCardCore());
}

Task MgrGame::distribCardCore() {
    co_await pause(durations::DEAL_FIRST_CARD);

    // Each game in the scene is begun by the next seat in play; the number says which, unless it
    // names a seat out of the match.
    idxInitPl = nextFirstSeat();
    if (DealNumber::valid(dealNumber) && seatInPlay(DealNumber::firstSeat(dealNumber, numeroPl)))
        idxInitPl = DealNumber::firstSeat(dealNumber, numeroPl);
    const int hands = seatsDealt();

    if (rigged_) applyRig();
    if (rules_.jollyScopertoRimesso && deckGame->cardDeck.size() > size_t(hands * numCard4Pl)) {
        // the card to turn up after the hands: a joker goes back into the stock, as the game deals it
        std::vector<int> rest(deckGame->cardDeck.begin() + hands * numCard4Pl, deckGame->cardDeck.end());
        play::putBackTurnedJoker(rest, dealNumber);
        std::copy(rest.begin(), rest.end(), deckGame->cardDeck.begin() + hands * numCard4Pl);
    }
    dealOrder_ = rigTable_.empty() && tablePending_.empty() ? deckGame->cardDeck : std::vector<int>{};
    const std::vector<std::vector<int>> m = deckGame->getDeckPl(hands, numCard4Pl);
    dealPending_.clear();
    for (int i = 0; i < numCard4Pl; ++i)
        for (int k = 0; k < hands; ++k) dealPending_.push_back(m[k][i]);

    Scene& scene = gameObject()->scene();
    const float x0 = DECK_INIT_X + kDealFrom, y0 = DECK_INIT_Y;
    int owner = idxInitPl;  // a seat: the seats in play stand for themselves
    for (int i = 0; i < numCard4Pl; ++i) {
        for (int k = 0; k < hands; ++k) {
            // an advert over the window holds the deal, which the person is there to watch
            while (links.advertShowing && links.advertShowing()) co_await pause(durations::DEAL_ADVERT_POLL);
            dealPending_.erase(dealPending_.begin());
            Card* card = getCardPl(m[k][i], owner);
            if (owner == 0) card->setEnableDrag(true);
            card->setSortingOrder(10 + i);  // later passes lie above earlier ones
            card->positionCard(x0, y0);
            const bool last = i == numCard4Pl - 1 && k == hands - 1;
            if (!last) deckGame->displayDorso(k + 1 < hands ? m[k + 1][i] : m[0][i + 1]);
            const float xEnd = UtilGame::getXEnd4Pl(owner, numeroPl, xPlOvest, xPlEast);
            const float yEnd = UtilGame::getYEnd4Pl(owner, numeroPl, yPlSud, yPlNord);
            card->isMove = true;
            scene.startTask(card->myObj,
                            card->moveCardCoreNew(x0, y0, xEnd, yEnd, kDealSpeed, true, getDeckOwner(owner)));
            owner = nextSeatInPlay(owner);
            if (!dealHurried_) co_await pause(durations::DEAL_EACH_CARD);
        }
    }

    co_await pause(dealHurried_ ? durations::DEAL_AFTER_HURRIED : durations::DEAL_AFTER);
    // the person sees the hand in order from the start, when deciding on the pile, not only after
    // the first draw
    if (players[0] && !players[0]->automatic) players[0]->reSortDeck();
    layRiggedTable();
    if (numCardBox) numCardBox->setActive(true);
    deckGame->startMano();
    if (Card* first = getNextCard(gameObject(), 1, true, true)) discardArea->discardCard(first, false);

    co_await pause(dealHurried_ ? durations::DEAL_AFTER_HURRIED : durations::DEAL_AFTER);
    idxCurrPl = idxInitPl;
    startNexPl(true);

    co_await pause(dealHurried_ ? durations::DEAL_AFTER_HURRIED : durations::DEAL_AFTER);
    gameStarted = true;
}

void MgrGame::rigNextDeal(int seat, std::vector<int> codes) {
    if (seat == kRigTable) {
        rigTable_.push_back(std::move(codes));
        rigged_ = true;
        return;
    }
    const int slot = seat == kRigPile ? 4 : seat == kRigStock ? 5 : seat;
    if (slot < 0 || slot > 5) return;
    rig_[size_t(slot)] = std::move(codes);
    rigged_ = true;
}

// Rebuilds the stock's order so that the deal, taking codes pass by pass and hand by hand, gives each
// seat its fixed cards; the shuffle fills the rest in its own order.
void MgrGame::applyRig() {
    rigged_ = false;
    std::vector<int> free = deckGame->cardDeck;
    std::set<int> used;
    auto take = [&](int code) {
        if (code < 1 || code > UtilGame::NUM_CARDS || used.count(code)) return false;
        used.insert(code);
        return true;
    };
    std::array<std::vector<int>, 6> fixed;
    tablePending_.clear();
    for (const std::vector<int>& meld : rigTable_) {
        tablePending_.emplace_back();
        for (int code : meld)
            if (take(code)) tablePending_.back().push_back(code);
    }
    rigTable_.clear();
    for (size_t slot = 0; slot < rig_.size(); ++slot)
        for (int code : rig_[slot])
            if (take(code)) fixed[slot].push_back(code);
    std::erase_if(free, [&](int code) { return used.count(code) > 0; });
    size_t nextFree = 0;
    auto fill = [&](std::vector<int>& list, size_t n) {
        while (list.size() < n && nextFree < free.size()) list.push_back(free[nextFree++]);
    };

    // A card fixed for a seat not in play, or beyond a full hand, goes to the stock's top: none is lost.
    std::vector<int> extra;
    for (int seat = 0; seat < 4; ++seat) {
        std::vector<int>& hand = fixed[size_t(seat)];
        const bool plays = seatInPlay(seat);
        const size_t keep = plays ? size_t(numCard4Pl) : 0;
        if (hand.size() > keep) {
            extra.insert(extra.end(), hand.begin() + long(keep), hand.end());
            hand.resize(keep);
        }
    }
    std::vector<int> order;
    // the table's melds wait in the stock, past the hands, until the deal ends
    for (const auto& meld : tablePending_) extra.insert(extra.begin(), meld.begin(), meld.end());
    // the seats in the deal's order, the first seat first
    std::vector<int> dealt;
    for (int s = idxInitPl, k = 0; k < seatsDealt(); ++k, s = nextSeatInPlay(s)) dealt.push_back(s);
    for (int i = 0; i < numCard4Pl; ++i)
        for (int seat : dealt) {
            std::vector<int>& hand = fixed[size_t(seat)];
            fill(hand, size_t(numCard4Pl));
            order.push_back(hand[size_t(i)]);
        }
    fill(fixed[4], 1);
    order.insert(order.end(), fixed[4].begin(), fixed[4].end());
    order.insert(order.end(), fixed[5].begin(), fixed[5].end());
    order.insert(order.end(), extra.begin(), extra.end());
    order.insert(order.end(), free.begin() + long(nextFree), free.end());
    deckGame->cardDeck = order;
    for (auto& r : rig_) r.clear();
}

void MgrGame::layRiggedTable() {
    for (const std::vector<int>& meld : tablePending_) {
        std::vector<Card*> cs;
        for (int code : meld) {
            auto it = std::find(deckGame->cardDeck.begin(), deckGame->cardDeck.end(), code);
            if (it == deckGame->cardDeck.end()) continue;
            deckGame->cardDeck.erase(it);
            GameObject* o = gameObject()->scene().instantiate(TYPE_CARD, gameObject());
            Card* c = o->getComponent<Card>();
            c->initCard(100, UtilGame::getRealValCard(code), UtilGame::getSemeCard(code), UtilGame::getDorsoCard(code),
                        SC_GAME, 1, false, true, this);
            c->positionCard(DECK_INIT_X, DECK_INIT_Y);
            cs.push_back(c);
        }
        CardList list(cs.begin(), cs.end());
        Scala40::sortListByValore(list);
        if (cs.empty() || int(cs.size()) > 13 || Scala40::chkCombinaziona(list) <= 0) {
            engine().log().write("the table meld asked for is no meld: its cards stay in the stock");
            for (Card* c : cs) {
                deckGame->cardDeck.push_back(UtilGame::getCodeCard(c->valore, c->seme, c->dorso));
                c->removeMe();
            }
            continue;
        }
        for (Card* c : cs)
            if (c->valore == Card::VAL_JOLLY || c->valore == 1) c->setValoreOrdFreez();
        Scala40::sortListByAppoggio(list);
        std::vector<Card*> shown;
        for (CardRecord* r : list) shown.push_back(static_cast<Card*>(r));
        gameObject()->scene().startTask(myTable->gameObject(), myTable->execAppoggioCore(shown, -1, false));
    }
    tablePending_.clear();
}

Card* MgrGame::getCardPl(int valC, int idxOwner) {
    const int seat = UtilGame::seatOfOwner(idxOwner, numeroPl);
    Giocatore* p = players[seat];
    GameObject* o = gameObject()->scene().instantiate(TYPE_CARD, p->myDeck->gameObject());
    Card* c = o->getComponent<Card>();
    const int orient = seat + 1;
    // the person's cards come face up and selectable, the computers' face down
    const bool person = !p->automatic;
    c->initCard(10, UtilGame::getRealValCard(valC), UtilGame::getSemeCard(valC), UtilGame::getDorsoCard(valC), SC_GAME,
                orient, person, person, this);
    return c;
}

Card* MgrGame::getNextCard(GameObject* tr, int orient, bool isSel, bool isVisible) {
    const int code = deckGame->getNextCard(true);
    if (code == -1) return nullptr;
    GameObject* o = gameObject()->scene().instantiate(TYPE_CARD, tr);
    Card* c = o->getComponent<Card>();
    c->initCard(100, UtilGame::getRealValCard(code), UtilGame::getSemeCard(code), UtilGame::getDorsoCard(code),
                SC_GAME, orient, isSel, isVisible, this);
    c->positionCard(deckGame->xDeckGame, deckGame->yDeckGame);
    // the person sees which card has just come into the hand
    if (idxCurrPl != -1 && !players[idxCurrPl]->automatic) c->setEvidence(true);
    return c;
}

DeckPl* MgrGame::getDeckOwner(int idx) const {
    return players[UtilGame::seatOfOwner(idx, numeroPl)]->myDeck;
}

// ---- consistency ----

int MgrGame::cardsOnTheWay() const {
    size_t n = dealPending_.size();
    for (const std::vector<int>& meld : tablePending_) n += meld.size();
    std::set<const Card*> listed;
    for (int s = 0; s < 4; ++s)
        if (players[s] && players[s]->myDeck) listed.insert(players[s]->myDeck->myDeck.begin(), players[s]->myDeck->myDeck.end());
    if (discardArea) listed.insert(discardArea->disCards.begin(), discardArea->disCards.end());
    if (myTable)
        for (const auto& [idx, col] : myTable->colAppo) listed.insert(col.begin(), col.end());
    gameObject()->scene().forEachLive([&](GameObject& o) {
        const Card* c = o.getComponent<Card>();
        if (c && c->moveTarget() && !listed.count(c)) ++n;
    });
    return static_cast<int>(n);
}

std::vector<std::string> MgrGame::chkConsistency() const {
    std::vector<std::string> bad;
    std::set<const Card*> live;
    gameObject()->scene().forEachLive([&](GameObject& o) {
        if (const Card* c = o.getComponent<Card>()) live.insert(c);
    });

    std::map<const Card*, int> seen;
    auto visit = [&](const std::vector<Card*>& list, const std::string& where) {
        for (const Card* c : list) {
            if (live.count(c)) ++seen[c];
            else bad.push_back(where + " holds a card that is no longer in the scene");
        }
    };
    for (int s = 0; s < 4; ++s)
        if (players[s] && players[s]->myDeck) visit(players[s]->myDeck->myDeck, "hand " + std::to_string(s));
    if (discardArea) visit(discardArea->disCards, "discard pile");
    if (myTable)
        for (const auto& [idx, col] : myTable->colAppo) visit(col, "table column " + std::to_string(idx));
    if (myTable) chkTable(live, bad);

    if (!inGame_) {
        for (const Card* c : live) bad.push_back(cardToken(*c) + " is still in the scene after the reset");
        return bad;
    }

    std::map<std::array<int, 3>, int> counted;
    for (const Card* c : live) {
        const int n = seen.count(c) ? seen[c] : 0;
        if (n > 1) bad.push_back(cardToken(*c) + " is in " + std::to_string(n) + " places");
        if (n == 0 && !c->moveTarget()) bad.push_back(cardToken(*c) + " is in no hand, pile or meld");
        ++counted[{c->valore, c->seme, c->dorso}];
    }
    if (deckGame)
        for (int code : deckGame->cardDeck) ++counted[identityOf(code)];
    for (int code : dealPending_) ++counted[identityOf(code)];

    for (int code = 1; code <= UtilGame::NUM_CARDS; ++code) {
        const auto id = identityOf(code);
        auto it = counted.find(id);
        const int n = it == counted.end() ? 0 : it->second;
        if (n != 1) bad.push_back(cardToken(id[0], id[1], id[2]) + " is counted " + std::to_string(n) + " times");
        if (it != counted.end()) counted.erase(it);
    }
    for (const auto& [id, n] : counted)
        bad.push_back(cardToken(id[0], id[1], id[2]) + " is not a card of the two packs");
    // only over lists that hold live cards alone: it reads every card of them
    if (bad.empty())
        for (const std::string& b : chkModel()) bad.push_back("the game in play: " + b);
    return bad;
}

// Every column a meld of the table's own cards, which know their column and cannot be selected.
// The meld check writes on jokers and aces, so it judges copies.
void MgrGame::chkTable(const std::set<const Card*>& live, std::vector<std::string>& bad) const {
    int expected = 0;
    for (const auto& [idx, col] : myTable->colAppo) {
        const std::string where = "table column " + std::to_string(idx);
        if (idx != expected++) bad.push_back(where + " leaves a gap in the column numbers");
        std::vector<CardRecord> copies;
        bool allLive = true;
        for (const Card* c : col) {
            if (!live.count(c)) {
                allLive = false;
                continue;
            }
            copies.emplace_back(*c);
            if (c->myIdxColApp != idx)
                bad.push_back(cardToken(*c) + " lies in " + where + " but knows column " + std::to_string(c->myIdxColApp));
            if (c->isSelection || c->selection) bad.push_back(cardToken(*c) + " in " + where + " can be selected");
        }
        if (!allLive) continue;
        CardList list;
        for (CardRecord& r : copies) list.push_back(&r);
        Scala40::sortListByValore(list);
        if (list.size() > 13 || Scala40::chkCombinaziona(list) <= 0) bad.push_back(where + " is not a meld");
    }
}

void MgrGame::update(float, float) {
    if (!selfCheck) return;
    const std::vector<std::string> bad = chkConsistency();
    if (bad.empty()) return;
    for (const std::string& b : bad) {
        engine().log().write("consistency: " + b);
        std::fprintf(stderr, "scala40: consistency: %s\n", b.c_str());
    }
    std::abort();
}
