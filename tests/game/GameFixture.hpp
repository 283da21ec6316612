#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card/Card.hpp"
#include "card/CardToken.hpp"
#include "cards/CardsFixture.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DiscardArea.hpp"
#include "deck/UtilGame.hpp"
#include "platform/DataFiles.hpp"
#include "platform/Input.hpp"
#include "stats/MgrDbFile.hpp"
#include "platform_services/TempDir.hpp"
#include "table/MyTable.hpp"
#include "ui/MgrMessage.hpp"

// The statistics folder of a test: files/ inside a fresh temporary folder, so the counts lie beside it.
struct GameFiles {
    TempDir dir;
    Log filesLog;
    DataFiles files{dir.path + "/files", filesLog};
};

// A game scene on the virtual clock with its statistics in a temporary folder, and the person's
// moves made through the input queue, as clicks are.
struct GameFixture : GameFiles, CardsFixture {
    GameFixture() : CardsFixture(1920, 1080, 7, &files) {}

    static int code(const std::string& token) {
        const auto id = parseCardToken(token);
        return id ? UtilGame::getCodeCard(id->valore, id->seme, id->dorso) : -1;
    }
    static std::vector<int> codes(const std::vector<std::string>& tokens) {
        std::vector<int> out;
        for (const auto& t : tokens) out.push_back(code(t));
        return out;
    }

    // the game of `players`, with fixed cards for the first deal
    MgrGame& open(int players, const std::vector<std::string>& south = {}, const std::vector<std::string>& pile = {},
                  const std::vector<std::string>& stock = {}, const std::vector<std::string>& north = {}) {
        MgrGame& m = openGame(players);
        if (!south.empty()) m.rigNextDeal(0, codes(south));
        if (!north.empty()) m.rigNextDeal(2, codes(north));
        if (!pile.empty()) m.rigNextDeal(MgrGame::kRigPile, codes(pile));
        if (!stock.empty()) m.rigNextDeal(MgrGame::kRigStock, codes(stock));
        return m;
    }

    // ---- what the person sees ----
    Giocatore& person() { return *mgr().players[0]; }
    std::vector<Card*>& hand(int seat = 0) { return mgr().players[size_t(seat)]->myDeck->myDeck; }
    Card* inHand(const std::string& token, int seat = 0) {
        for (Card* c : hand(seat))
            if (cardToken(*c) == token) return c;
        return nullptr;
    }
    std::vector<std::string> tokens(const std::vector<Card*>& cs) {
        std::vector<std::string> out;
        for (Card* c : cs) out.push_back(cardToken(*c));
        return out;
    }
    std::vector<std::string> column(int k) { return tokens(mgr().myTable->getColApp(k)); }
    MgrMessage& messages() { return *mgr().mgrMessage; }
    std::string message() { return messages().messageShown() ? messages().messageText() : ""; }
    int stat(int key) { return MgrDbFile::getStatistiche(files, mgr().numeroPl, key); }

    // ---- the person's presses, through the input queue ----
    void tapAt(Vec2 world) {
        engine->pressAt(world);
        frames(6);
        engine->releaseAt(world);
        frames(1);
    }
    void tap(GameObject& o) { tapAt(engine->pointOf(o)); }
    // a hand card acts 0.3 s after its press
    void tapCard(const std::string& token) {
        Card* c = inHand(token);
        ASSERT_NE(c, nullptr) << token << " is not in the person's hand";
        tap(*c->myObj);
        advance(0.3);
    }
    void select(const std::vector<std::string>& ts) {
        for (const auto& t : ts) {
            tapCard(t);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    void tapStock() { tap(*mgr().deckGame->myObj); }
    void tapPile() {
        Card* top = mgr().discardArea->lookDiscardCard();
        ASSERT_NE(top, nullptr);
        tap(*top->myObj);
    }
    // a free spot of the table: a point whose press the table itself receives
    void tapTable() {
        GameObject* table = mgr().myTable->gameObject();
        for (float y = -1.0f; y >= -3.0f; y -= 0.25f)
            for (float x = -6.0f; x <= 4.0f; x += 0.5f) {
                const Vec2 s = engine->camera().worldToScreen({x, y});
                if (Input::hitTest(scene(), engine->camera(), engine->canvas(), s) == table) {
                    tapAt({x, y});
                    return;
                }
            }
        FAIL() << "no free spot on the table";
    }
    void tapColumn(int k) {
        Card* last = mgr().myTable->getColApp(k).back();
        tap(*last->myObj);
    }

    // until the person may draw
    void waitTurn(double limit = 120) {
        const double end = engine->time() + limit;
        auto ready = [&] {
            MgrGame& m = mgr();
            if (!m.gameStarted || m.idxCurrPl != 0 || m.players[0]->pescaOK) return false;
            for (Card* c : hand())
                if (c->isMoveOn()) return false;
            return true;
        };
        while (!ready() && engine->time() < end && !::testing::Test::HasFatalFailure()) frames(1);
        ASSERT_TRUE(ready()) << "the person's turn did not come";
    }
    // draw from the stock and wait for the card to arrive
    void draw() {
        tapStock();
        const double end = engine->time() + 5;
        while (!person().pescaOK && engine->time() < end && !::testing::Test::HasFatalFailure()) frames(1);
        ASSERT_TRUE(person().pescaOK);
    }
};
