// The opening assistant, the hint and the hands shown at the end of a game.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/GameRequests.hpp"
#include "game/Durations.hpp"
#include "game/GameFixture.hpp"
#include "play/Random.hpp"
#include "ui/Assistant.hpp"
#include "play/Match.hpp"
#include "ui/HandsShown.hpp"
#include "ui/Hint.hpp"
#include "ui/Settings.hpp"

namespace {

std::vector<CardRecord> records(const std::vector<std::string>& tokens) {
    std::vector<CardRecord> out;
    for (const std::string& t : tokens) {
        const auto id = parseCardToken(t);
        EXPECT_TRUE(id) << t;
        if (id) out.emplace_back(id->valore, id->seme, id->dorso);
    }
    return out;
}

std::vector<const CardRecord*> pointers(const std::vector<CardRecord>& rs) {
    std::vector<const CardRecord*> out;
    for (const CardRecord& r : rs) out.push_back(&r);
    return out;
}

// the fields the rules write, to see that judging leaves them as they were
std::vector<int> written(const std::vector<CardRecord>& rs) {
    std::vector<int> out;
    for (const CardRecord& r : rs)
        out.insert(out.end(), {r.valoreOrd, r.mySemeOrder, r.valoreOrdFreez, r.mySemeOrderFreez, int(r.isJollyTris)});
    return out;
}

Assistant& assistant(GameFixture& f) { return *f.scene().find("Assistente")->getComponent<Assistant>(); }

}  // namespace

// Points worked out by hand from the meld points: a run counts its cards' values (10 to king 10), a
// set its value times its cards, a joker what it stands for.
TEST(Assistant, LabelSaysWhatTheSelectionIsWorth) {
    struct Row {
        std::vector<std::string> sel;
        bool opened;
        std::string text;
    };
    const Row rows[] = {
        {{"3c", "4c", "5c", "6c", "7c", "8c"}, false, "33 punti \u2014 ne mancano 7 per aprire"},
        {{"7a", "7b", "7c", "8d", "9d", "10d"}, false, "48 punti: puoi aprire"},
        {{"10a", "Ja", "Qa", "Ka"}, false, "40 punti: puoi aprire"},
        {{"Jd", "X", "Kd"}, false, "30 punti \u2014 ne mancano 10 per aprire"},
        {{"9a", "9b", "X6"}, false, "27 punti \u2014 ne mancano 13 per aprire"},
        {{"5a", "5b"}, false, "non forma combinazioni"},
        {{"2a", "5b", "9c"}, false, "non forma combinazioni"},
        {{"2a", "3a", "4a"}, true, "9 punti"},
        {{"7a", "7b", "7c", "8d", "9d", "10d"}, true, "48 punti"},
        {{}, false, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.sel));
        std::vector<CardRecord> cs = records(r.sel);
        const std::vector<int> before = written(cs);
        EXPECT_EQ(assist::judgeSelection(pointers(cs), r.opened).text, r.text);
        EXPECT_EQ(written(cs), before) << "the assistant wrote on the cards it judged";
    }
}

// A lay-off onto a run, onto a set, and the card that frees a joker; the column's records stay.
TEST(Assistant, FitsAColumnAsTheLayOffWouldJudgeIt) {
    struct Row {
        std::string card;
        std::vector<std::string> column;
        bool fits;
    };
    const Row rows[] = {
        {"9a", {"10a", "Ja", "Qa", "Ka"}, true},  {"Aa", {"10a", "Ja", "Qa", "Ka"}, true},
        {"8a", {"10a", "Ja", "Qa", "Ka"}, false}, {"9b", {"10a", "Ja", "Qa", "Ka"}, false},
        {"5a", {"5b", "5c", "5d"}, true},         {"5b.1", {"5b", "5c", "5d"}, false},
        {"Qa", {"10a", "Ja", "X", "Ka"}, true},   {"7c", {"5c", "X", "X6"}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.card);
        std::vector<CardRecord> col = records(r.column);
        CardRecord card = records({r.card}).front();
        const std::vector<int> before = written(col);
        EXPECT_EQ(assist::fitsColumn(card, pointers(col)), r.fits);
        EXPECT_EQ(written(col), before);
        EXPECT_EQ(card.valoreOrd, -1);
    }
}

// Where the press refuses, nothing glows: a column kept from an older save holds the joker frozen at
// Ja beside Ja itself, and Ja.1 would free it into two jacks. The card a joker stands for glows: it
// takes the joker.
TEST(Assistant, GlowsOnlyWhereThePressDoesSomething) {
    struct Row {
        std::vector<std::string> column;  // the joker last
        int jokerValue, jokerSuit;
        std::string card;
        bool fits;
    };
    const Row rows[] = {
        {{"6a", "7a", "8a", "9a", "10a", "Ja", "X"}, 11, 0, "Ja.1", false},
        {{"9d", "Jd", "Qd", "Kd", "X"}, 10, 3, "10d", true},
        {{"9d", "Jd", "Qd", "Kd", "X"}, 10, 3, "10d.1", true},
        {{"9d", "Jd", "Qd", "Kd", "X"}, 10, 3, "8d", true},
        {{"9d", "Jd", "Qd", "Kd", "X"}, 10, 3, "Ad", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.card);
        std::vector<CardRecord> col = records(r.column);
        CardRecord& joker = col.back();
        joker.setValoreOrd(r.jokerValue, r.jokerSuit);
        joker.setValoreOrdFreez();
        const std::vector<int> before = written(col);
        EXPECT_EQ(assist::fitsColumn(records({r.card}).front(), pointers(col)), r.fits);
        EXPECT_EQ(written(col), before);
    }
}

// The label follows the taps in a live game, the glow lights the column a selected card fits, and
// neither touches the records of a card in the hand or on the table.
TEST(Assistant, FollowsTheTapsAndLightsTheColumnsInAGame) {
    GameFixture f;
    MgrGame& m =
        f.open(2, {"Qa", "Aa", "5a", "X", "7b", "7c", "7d", "2c", "9d", "Jd", "Kd", "4b", "8c"}, {"6b"}, {"3d"});
    m.rigNextDeal(MgrGame::kRigTable, GameFixture::codes({"10a", "Ja", "X6", "Ka"}));
    m.rigNextDeal(MgrGame::kRigTable, GameFixture::codes({"5b", "5c", "5d"}));
    f.waitTurn();
    f.draw();
    Assistant& a = assistant(f);
    auto allRecords = [&] {
        std::vector<int> out;
        for (const std::vector<Card*>* list : {&f.hand(), &m.myTable->getColApp(0), &m.myTable->getColApp(1)})
            for (const Card* c : *list)
                out.insert(out.end(),
                           {c->valoreOrd, c->mySemeOrder, c->valoreOrdFreez, c->mySemeOrderFreez, int(c->isJollyTris)});
        return out;
    };
    const std::vector<int> before = allRecords();
    EXPECT_EQ(a.text(), "");

    f.select({"7b", "7c", "7d"});
    EXPECT_EQ(a.text(), "21 punti \u2014 ne mancano 19 per aprire");
    f.select({"Jd", "X", "Kd"});
    EXPECT_EQ(a.text(), "51 punti: puoi aprire");
    // before the opening no lay-off is taken, so none is offered
    f.select({"Qa"});
    EXPECT_EQ(a.text(), "non forma combinazioni");
    EXPECT_TRUE(a.glowing().empty());

    f.person().aperturaOk = true;
    m.adoptScene();
    f.frames(1);
    EXPECT_EQ(a.text(), "non forma combinazioni");
    // the joker fits the set; lowered, the queen alone is left: it frees the run's joker
    EXPECT_EQ(a.glowing(), std::vector<int>({0, 1}));
    f.select({"7b", "7c", "7d", "Jd", "X", "Kd"});
    EXPECT_EQ(a.glowing(), std::vector<int>({0}));
    f.select({"5a"});
    EXPECT_EQ(a.glowing(), std::vector<int>({0, 1}));
    // the glow lies round the column's cards
    int lit = 0;
    f.scene().forEachLive([&](GameObject& o) {
        if (o.name != "glowAppoggio" || !o.activeInHierarchy()) return;
        ++lit;
        EXPECT_LT(o.sortingOrder, MyTable::ORDER_FIRST_CARD);
    });
    EXPECT_EQ(lit, 2);
    f.select({"Qa"});
    EXPECT_EQ(a.glowing(), std::vector<int>({1}));
    EXPECT_EQ(allRecords(), before) << "the assistant changed a card's records";

    // switched off in the settings: no label, no glow
    f.prefs.setInt(settings::kAssistant, 0);
    f.frames(1);
    EXPECT_EQ(a.text(), "");
    EXPECT_TRUE(a.glowing().empty());
    // and the joker exchange that follows still finds the run as it was laid
    f.prefs.setInt(settings::kAssistant, 1);
    f.select({"Qa"});  // with the five still up
    f.tapColumn(0);
    f.advance(3);
    std::vector<std::string> run = f.column(0);
    std::sort(run.begin(), run.end());
    EXPECT_EQ(run, std::vector<std::string>({"10a", "Ja", "Ka", "Qa"}));
    EXPECT_NE(f.inHand("X6"), nullptr);
}

namespace {

// Frames until no move is under way and no card glides.
void settle(GameFixture& f) {
    MgrGame& m = f.mgr();
    f.driver->runUntil(
        [&] {
            if (m.movePending()) return false;
            bool moving = false;
            f.scene().forEachLive([&](GameObject& o) {
                if (const Card* c = o.getComponent<Card>()) moving = moving || c->isMove || c->isMoving;
            });
            return !moving;
        },
        10);
}

struct Pressed {
    int positions = 0, presses = 0, layOffs = 0, exchanges = 0;
};

// The person's turn, opened, after a draw (or a take from the pile): for every card of the hand and
// every column, the glow with that card alone selected against what a press on the column does.
void pressEveryCardOnEveryColumn(GameFixture& f, bool takePile, Pressed& n) {
    MgrGame& m = f.mgr();
    f.person().aperturaOk = true;
    m.adoptScene();
    settle(f);
    if (takePile && m.lookDiscardCard()) m.clickDiscardCard();
    else m.getNextCard(false);
    f.advance(2);
    settle(f);
    ASSERT_TRUE(f.person().pescaOK);
    ++n.positions;
    Assistant& a = assistant(f);
    const std::vector<Card*> hand = f.hand();
    for (Card* c : hand) {
        for (Card* k : f.hand())
            if (k->isSelect()) k->setSelect();
        c->setSelect();
        f.frames(1);
        const std::vector<int> glow = a.glowing();
        for (int k = 0; k < int(m.myTable->colAppo.size()); ++k) {
            const MyTable::Columns table = m.myTable->colAppo;
            if (!c->isSelect()) c->setSelect();
            m.clickAppoggio(k);
            f.frames(1);
            const bool exchange = m.movePending();
            if (exchange) f.advance(durations::EXCHANGE_WAIT + 0.1);
            settle(f);
            const bool changed = m.myTable->colAppo != table;
            ++n.presses;
            EXPECT_EQ(std::count(glow.begin(), glow.end(), k) == 1, changed)
                << cardToken(*c) << " on column " << k << ": " << ::testing::PrintToString(f.tokens(table.at(k)));
            if (!changed) continue;
            ++(exchange ? n.exchanges : n.layOffs);
            ASSERT_TRUE(m.undo());
            settle(f);
            ASSERT_EQ(m.myTable->colAppo, table);
        }
    }
}

// A random meld of cards not yet used: a run of 3 to 6 (the ace low or high) or a set of 3 or 4, one
// card in two replaced by a joker or a joker added. near receives cards that may fit it: the run's
// neighbours, the set's missing suits, the card the joker replaced, each of either pack.
std::vector<int> randomMeld(Random& r, std::set<int>& used, std::vector<int>& near) {
    std::vector<std::array<int, 2>> cards, fits;  // value (14: the ace above the king), suit
    if (r.range(0, 2) == 0) {
        const int len = r.range(3, 7), suit = r.range(0, 4), from = r.range(1, 16 - len);
        for (int v = from; v < from + len; ++v) cards.push_back({v, suit});
        if (from > 1) fits.push_back({from - 1, suit});
        if (from + len <= 14) fits.push_back({from + len, suit});
    } else {
        const int value = r.range(1, 14), n = r.range(3, 5), skip = r.range(0, 4);
        for (int s = 0; s < 4; ++s)
            if (int(cards.size()) < n && (s != skip || n == 4)) cards.push_back({value, s});
            else fits.push_back({value, s});
    }
    std::vector<int> codes;
    const int joker = r.range(0, 4);  // 0: one card replaced, 1: one added
    const int replaced = r.range(0, int(cards.size()));
    auto code = [&r](std::array<int, 2> c) {
        return UtilGame::getCodeCard(c[0] == 14 ? 1 : c[0], c[1], r.range(0, 2));
    };
    for (size_t i = 0; i < cards.size(); ++i) {
        if (joker == 0 && int(i) == replaced) fits.push_back(cards[i]);
        else codes.push_back(code(cards[i]));
    }
    if (joker <= 1) codes.push_back(UtilGame::getCodeCard(Card::VAL_JOLLY, 5 + r.range(0, 2), r.range(0, 2)));
    for (int c : codes)
        if (!used.insert(c).second) return {};
    for (const auto& c : fits) near.push_back(code(c));
    return codes;
}

// Runs the game until the person may draw, without the per-frame checks and skipping the still
// frames: the position is only being reached.
bool reachTurn(GameFixture& f, const std::function<bool()>& ready) {
    MgrGame& m = f.mgr();
    m.selfCheck = false;
    f.driver->setAfterFrame({});
    f.driver->setQuiet([&f] {
        if (f.engine->input().pointerHeld() || f.engine->input().pending()) return false;
        bool moving = false;
        f.scene().forEachLive([&](GameObject& o) {
            if (const Card* c = o.getComponent<Card>()) moving = moving || c->isMove || c->isMoving || c->isDrag;
        });
        return !moving;
    });
    const bool reached = f.driver->runUntil(ready, 3600) && m.idxCurrPl == 0 && !m.players[0]->automatic;
    f.driver->setQuiet({});
    f.driver->setAfterFrame([&f] { f.checkGame(); });
    return reached;
}

}  // namespace

// The glow against the press over many positions: self-played games (two and four players, the
// person's hand handed over some turns in), and deals with random melds on the table and a random
// hand. A press that changes the column (an exchange, a lay-off) is taken back before the next one.
TEST(Assistant, GlowIsWhatThePressDoesInManyPositions) {
    Pressed n;
    for (int deal = 1; deal <= 24; ++deal) {
        SCOPED_TRACE("self-played deal " + std::to_string(deal));
        GameFixture f;
        const int players = deal % 2 ? 2 : 4;
        f.engine->state<GameRequests>().deal = 1000 + deal;
        MgrGame& m = f.openGame(players);
        m.players[0]->setAutomatic(true);
        // the person takes over seat 0 from the turn before its (2 + deal % 5)-th
        const int before = players == 4 ? 3 : 2;
        int turnsBefore = 0, last = -1;
        bool over = false;
        const bool reached = reachTurn(f, [&] {
            if (m.idxCurrPl != last) {
                over = last != -1 && m.idxCurrPl == -1;  // the game has ended first
                if ((last = m.idxCurrPl) == before && ++turnsBefore == 2 + deal % 5) m.players[0]->setAutomatic(false);
            }
            return over || (!m.players[0]->automatic && m.idxCurrPl == 0);
        });
        if (over || !reached) continue;
        pressEveryCardOnEveryColumn(f, deal % 3 == 0, n);
        if (::testing::Test::HasFatalFailure()) return;
    }
    Random r(40);
    for (int deal = 1; deal <= 40; ++deal) {
        SCOPED_TRACE("random melds, deal " + std::to_string(deal));
        GameFixture f;
        f.engine->state<GameRequests>().deal = 2 * deal;  // the person begins
        MgrGame& m = f.openGame(2);
        // short hands too, where a lay-off must still leave a card to throw
        m.numCard4Pl = deal % 3 == 0 ? 13 : deal % 3;
        std::set<int> used;
        std::vector<int> near;
        for (int k = 0; k < 6; ++k) {
            const std::vector<int> meld = randomMeld(r, used, near);
            if (!meld.empty()) m.rigNextDeal(MgrGame::kRigTable, meld);
        }
        // half the hand from the cards that may fit, the rest at random
        std::vector<int> hand;
        while (int(hand.size()) < m.numCard4Pl) {
            const int c = r.range(0, 2) == 0 && !near.empty() ? near[size_t(r.range(0, int(near.size())))]
                                                              : r.range(1, UtilGame::NUM_CARDS + 1);
            if (used.insert(c).second) hand.push_back(c);
        }
        m.rigNextDeal(0, hand);
        const bool reached = reachTurn(f, [&] { return m.gameStarted && m.idxCurrPl == 0; });
        if (!reached) continue;
        pressEveryCardOnEveryColumn(f, deal % 2 == 0, n);
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GE(n.positions, 50);
    EXPECT_GT(n.layOffs, 0);
    EXPECT_GT(n.exchanges, 0);
    std::printf("%d positions, %d presses, %d lay-offs, %d exchanges\n", n.positions, n.presses, n.layOffs,
                n.exchanges);
}

// The hint: the computer's own search, 40 at least before the opening, a card always left.
TEST(Hint, PicksTheMeldsTheSearchWouldLay) {
    struct Row {
        std::vector<std::string> hand;
        bool opened;
        std::vector<std::string> hinted;
        std::string taken = "";  // taken from the pile in this turn
    };
    const Row rows[] = {
        {{"10a", "Ja", "Qa", "Ka", "5b", "5c", "5d", "2c", "7d", "9b"},
         false,
         {"10a", "Ja", "Qa", "Ka", "5b", "5c", "5d"}},
        {{"2a", "3a", "4a", "9c", "Kd", "6b", "Jc"}, false, {}},
        {{"2a", "3a", "4a", "9c", "Kd", "6b", "Jc"}, true, {"2a", "3a", "4a"}},
        {{"2c", "9d"}, true, {}},
        // the run of four would leave only 6a, taken from the pile: the best play that leaves another card
        {{"8b", "6b", "5b", "7b", "6a"}, true, {"8b", "6b", "5b", "7b"}},
        {{"8b", "6b", "5b", "7b", "6a"}, true, {"8b", "6b", "7b"}, "6a"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.hand));
        std::vector<CardRecord> hand = records(r.hand);
        const std::vector<int> before = written(hand);
        std::vector<std::string> got;
        const std::vector<const CardRecord*> cs = pointers(hand);
        const auto taken = std::find(r.hand.begin(), r.hand.end(), r.taken);
        const CardRecord* pile = taken == r.hand.end() ? nullptr : cs[size_t(taken - r.hand.begin())];
        for (size_t i : hint::findHint(cs, r.opened, pile)) got.push_back(r.hand[i]);
        EXPECT_EQ(got, r.hinted);
        EXPECT_EQ(written(hand), before);
    }
    // two sets and nothing else: never the whole hand, which would leave nothing to throw
    std::vector<CardRecord> full = records({"5a", "5b", "5c", "9a", "9b", "9c"});
    EXPECT_LT(hint::findHint(pointers(full), true).size(), full.size());
}

TEST(Hint, TheButtonSelectsThenClearsAndWaitsForTheDraw) {
    for (bool withOpening : {true, false}) {
        SCOPED_TRACE(withOpening ? "with an opening" : "without");
        GameFixture f;
        const std::vector<std::string> south = withOpening
                                                   ? std::vector<std::string>{"10a", "Ja", "Qa", "Ka", "5b", "5c", "5d",
                                                                              "2c",  "7d", "9b", "Jc", "3d", "8a"}
                                                   : std::vector<std::string>{"2a", "3a", "4a", "9c", "Kd", "6b", "Jc",
                                                                              "3d", "8b", "Qa", "5c", "7d", "10b"};
        f.open(2, south, {"4d"}, {"Kc"});
        f.waitTurn();
        GameObject* button = f.scene().find("BtnSuggerimento");
        ASSERT_NE(button, nullptr);
        f.tap(*button);
        EXPECT_EQ(f.message(), "Devi prima pescare");
        EXPECT_TRUE(f.person().getCardsSel().empty());
        f.draw();
        f.tapCard("Jc");  // a card selected by hand gives way to the hint
        f.tap(*button);
        if (!withOpening) {
            // nothing to lay: the throw is suggested, the one card selected
            EXPECT_EQ(f.message().rfind("Nessuna combinazione da calare: scarta ", 0), 0u) << f.message();
            EXPECT_EQ(f.person().getCardsSel().size(), 1u);
            f.tap(*button);
            EXPECT_TRUE(f.person().getCardsSel().empty());
            continue;
        }
        EXPECT_EQ(f.tokens(f.person().getCardsSel()),
                  std::vector<std::string>({"10a", "Ja", "Qa", "Ka", "5b", "5c", "5d"}));
        f.tap(*button);
        EXPECT_TRUE(f.person().getCardsSel().empty());
    }
}

TEST(HandsShown, PointsOfACardLeftInTheHand) {
    struct Row {
        std::string card;
        int points;
    };
    const Row rows[] = {{"Aa", 11}, {"2b", 2}, {"9c", 9}, {"10d", 10}, {"Ja", 10}, {"Kb", 10}, {"X", 25}, {"X6.1", 25}};
    for (const Row& r : rows) EXPECT_EQ(play::cardPoints(records({r.card}).front()), r.points) << r.card;
}

// The person goes out: north's thirteen cards turn face up with their points by the hand, and the
// panel follows 1.5 s after the winning press; the win is counted once, at the press.
TEST(HandsShown, OpponentsCardsFaceUpBeforeThePanel) {
    GameFixture f;
    MgrGame& m = f.open(2, {"Ab", "2b", "3b", "4b", "5b", "6b", "7b", "8b", "9b", "10b", "Jb", "Qb", "Kb"}, {"4d"},
                        {"7c"}, {"Ad", "2d", "3d", "4d.1", "5d", "6d", "7d", "8d", "9d", "10d", "Jd", "Qd", "X"});
    f.waitTurn();
    f.draw();
    f.select({"Ab", "2b", "3b", "4b", "5b", "6b", "7b", "8b", "9b", "10b", "Jb", "Qb", "Kb"});
    f.tapTable();
    f.advance(3);
    f.tapCard("7c");
    f.tapPile();
    EXPECT_EQ(m.idxCurrPl, -1);
    EXPECT_EQ(f.stat(2), 1);
    for (const Card* c : f.hand(2)) EXPECT_TRUE(c->showsFace()) << cardToken(*c);
    HandsShown& h = *f.scene().find("ManiScoperte")->getComponent<HandsShown>();
    // 11 + (2 + ... + 9) + 10 + 10 + 10 + 25
    EXPECT_EQ(h.labelText(2), "110 punti");
    EXPECT_EQ(h.labelText(1), "");
    EXPECT_FALSE(f.messages().panelShown());
    // The press was handed out in the first of the tap's 7 frames; the pause of 1.5 s (90 frames)
    // from that frame's clock ends in the 91st.
    f.frames(83);
    EXPECT_FALSE(f.messages().panelShown());
    f.frames(1);
    EXPECT_TRUE(f.messages().panelShown());
    EXPECT_EQ(f.stat(2), 1);
    EXPECT_EQ(f.stat(3), 0);
    // the next deal takes the label away with the hand
    f.tap(*f.scene().find("btnNuovaPartita"));
    f.advance(4.5);
    EXPECT_EQ(h.labelText(2), "");
}

// Self-play deals the person's seat face down; the end shows that hand as it shows the others.
TEST(HandsShown, ThePersonsSeatPlayedFaceDownIsShownToo) {
    GameFixture f;
    MgrGame& m = f.open(2, {"Ab", "2b", "3b", "4b", "5b", "6b", "7b", "8b", "9b", "10b", "Jb", "Qb", "Kb"}, {"4d"},
                        {"7c"}, {"Ad", "2d", "3d", "4d.1", "5d", "6d", "7d", "8d", "9d", "10d", "Jd", "Qd", "X"});
    f.waitTurn();
    ASSERT_EQ(f.hand(0).size(), 13u);
    m.players[0]->setAutomatic(true);
    for (Card* c : f.hand(0)) c->setVisible(false);
    showHandsThenPanel(m, 2);
    f.frames(2);
    for (const Card* c : f.hand(0)) EXPECT_TRUE(c->showsFace()) << cardToken(*c);
    for (const Card* c : f.hand(2)) EXPECT_TRUE(c->showsFace()) << cardToken(*c);
}
