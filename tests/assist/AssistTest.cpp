// The opening assistant, the hint and the hands shown at the end of a game.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameFixture.hpp"
#include "ui/Assistant.hpp"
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

// The hint: the computer's own search, 40 at least before the opening, a card always left.
TEST(Hint, PicksTheMeldsTheSearchWouldLay) {
    struct Row {
        std::vector<std::string> hand;
        bool opened;
        std::vector<std::string> hinted;
    };
    const Row rows[] = {
        {{"10a", "Ja", "Qa", "Ka", "5b", "5c", "5d", "2c", "7d", "9b"},
         false,
         {"10a", "Ja", "Qa", "Ka", "5b", "5c", "5d"}},
        {{"2a", "3a", "4a", "9c", "Kd", "6b", "Jc"}, false, {}},
        {{"2a", "3a", "4a", "9c", "Kd", "6b", "Jc"}, true, {"2a", "3a", "4a"}},
        {{"2c", "9d"}, true, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.hand));
        std::vector<CardRecord> hand = records(r.hand);
        const std::vector<int> before = written(hand);
        std::vector<std::string> got;
        for (size_t i : hint::findHint(pointers(hand), r.opened)) got.push_back(r.hand[i]);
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
            EXPECT_EQ(f.message(), "Nessuna combinazione da calare");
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
    for (const Row& r : rows) EXPECT_EQ(handsShown::cardPoints(records({r.card}).front()), r.points) << r.card;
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
