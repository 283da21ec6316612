// Melds from the hand, the opening, laying off and taking a joker, and every refusal the person is
// told about, played through the person's presses.

#include <gtest/gtest.h>

#include "game/GameFixture.hpp"
#include "game/GameRequests.hpp"
#include "players/Giocatore.hpp"
#include "rules/Scala40.hpp"

namespace {

using Tokens = std::vector<std::string>;

// After the deal, the person's turn with a card drawn (unless drawFirst is false).
struct Turn : GameFixture {
    MgrGame& m;
    Turn(const Tokens& south, const Tokens& stock = {"Kd.1"}, bool drawFirst = true)
        : m(open(2, south, {"2c.1"}, stock)) {
        waitTurn();
        if (drawFirst) draw();
    }
    // lays the selected cards and lets their glides end
    void lay(const Tokens& cards) {
        select(cards);
        tapTable();
        advance(2.5);
    }
};

}  // namespace

// The first play must reach 40; what passes lies on the table one column per meld.
TEST(Melds, TheOpeningAndItsColumns) {
    struct Row {
        Tokens play;
        std::vector<Tokens> columns;  // none: refused
    };
    const Row rows[] = {
        {{"7a", "7b", "7c", "8d", "9d", "10d"}, {{"7c", "7b", "7a"}, {"10d", "9d", "8d"}}},  // 21 + 27
        {{"10a", "Ja", "Qa", "Ka"}, {{"Ka", "Qa", "Ja", "10a"}}},                        // exactly 40
        {{"9a", "10a", "Ja", "Qa"}, {}},                                                   // 39
        {{"7a", "7b", "7c"}, {}},                                                          // 21
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.play.front() + "...");
        Tokens south = r.play;
        for (const char* t : {"2d.1", "5b.1", "Jc.1", "4a.1", "Kb.1", "6c.1", "8b.1"}) south.push_back(t);
        Turn f(south);
        f.select(r.play);
        f.tapTable();
        EXPECT_EQ(f.message(), r.columns.empty() ? "Giocata non valida" : "");
        f.advance(2.5);
        ASSERT_EQ(f.m.myTable->colAppo.size(), r.columns.size());
        for (size_t k = 0; k < r.columns.size(); ++k) EXPECT_EQ(f.column(int(k)), r.columns[k]);
        EXPECT_EQ(f.person().aperturaOk, !r.columns.empty());
        EXPECT_EQ(f.hand().size(), 14 - (r.columns.empty() ? 0 : r.play.size()));
        for (Card* c : f.hand()) EXPECT_EQ(c->myIdxColApp, -1);
    }
}

// Each refusal names the first check that fails and changes nothing.
TEST(Melds, RefusalsInTheOrderOfTheChecks) {
    const Tokens south{"7a", "7b", "7c", "8d", "9d", "10d", "Ja", "Qa", "Ka", "3b", "5c", "Ad", "6d"};
    struct Row {
        const char* what;
        bool drawn;
        Tokens selected;  // "*": the whole hand
        const char* target;
        const char* message;
    };
    const Row rows[] = {
        {"before the draw", false, {"7a", "7b", "7c"}, "table", "Devi prima pescare"},
        {"two cards", true, {"7a", "7b"}, "table", "Giocata non valida"},
        {"the whole hand", true, {"*"}, "table", "Combinazione non valida, non hai lo scarto"},
        {"no meld", true, {"7a", "3b", "Ad"}, "table", "Giocata non valida"},
        {"pile before opening", false, {}, "pile", "Non hai ancora aperto"},
        {"pile with two cards", true, {"3b", "5c"}, "pile", "Scarto non ammesso"},
        {"pile with none", true, {}, "pile", "Scarto non ammesso"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Turn f(south, {"Kd.1"}, r.drawn);
        Tokens sel = r.selected;
        if (!sel.empty() && sel[0] == "*") sel = f.tokens(f.hand());
        f.select(sel);
        const size_t sounds = f.audio.played.size(), hand = f.hand().size(), pile = f.m.discardArea->disCards.size();
        if (std::string(r.target) == "table") f.tapTable();
        else f.tapPile();
        EXPECT_EQ(f.message(), r.message);
        EXPECT_EQ(f.audio.played.size(), sounds + 1) << "the warning sound";
        f.advance(0.5);
        EXPECT_EQ(f.hand().size(), hand);
        EXPECT_EQ(f.m.discardArea->disCards.size(), pile);
        EXPECT_TRUE(f.m.myTable->colAppo.empty());
        EXPECT_EQ(f.m.idxCurrPl, 0);
        // the message goes after 2.5 s
        f.advance(2.1);
        EXPECT_EQ(f.message(), "");
    }
}

// A card taken from the pile cannot go straight back in the same turn, by the pile or through the
// table, also after the game is resumed; nor may a lay-off leave it as the only card to throw.
TEST(Pile, TheCardJustTakenCannotBeThrownBack) {
    const char* kBack = "Non puoi scartare la carta appena presa dal pozzo";
    const char* kKeep = "Combinazione non valida, non hai lo scarto";
    struct Row {
        const char* what;
        Tokens hand;
        bool resumed;
        const char* selected;
        const char* target;
        const char* message;
    };
    const Row rows[] = {
        {"on the pile", {"5a", "Kc"}, false, "7c", "pile", kBack},
        {"through the table", {"5a", "Kc"}, false, "7c", "table", kBack},
        {"on the pile after a resume", {"5a", "Kc"}, true, "7c", "pile", kBack},
        {"a lay-off that leaves it the only card", {"5a"}, false, "5a", "column", kKeep},
        {"another card on the pile", {"5a", "Kc"}, false, "Kc", "pile", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        GameFixture f;
        f.engine->state<GameRequests>().deal = 2;  // the person begins
        MgrGame* m = &f.openGame(2);
        m->numCard4Pl = int(r.hand.size());
        m->rigNextDeal(0, GameFixture::codes(r.hand));
        m->rigNextDeal(MgrGame::kRigPile, GameFixture::codes({"7c"}));
        m->rigNextDeal(MgrGame::kRigTable, GameFixture::codes({"5b", "5c", "5d"}));
        f.person().setAperturaOk(true);
        f.waitTurn();
        f.tapPile();
        f.advance(2);
        ASSERT_NE(f.inHand("7c"), nullptr);
        if (r.resumed) {
            ASSERT_TRUE(m->saveGame());
            f.engine->state<GameRequests>().resume = true;
            f.engine->loadScene("Game");
            f.frames(2);
            m = &f.mgr();
            ASSERT_TRUE(f.person().pescaOK);
        }
        f.select({r.selected});
        const std::string target = r.target;
        if (target == "pile") m->clickDiscardCard();  // what a press on the pile or the S key does
        else if (target == "table") f.tapTable();
        else f.tapColumn(0);
        EXPECT_EQ(f.message(), r.message);
        f.advance(2.5);
        const bool thrown = std::string(r.message).empty();
        EXPECT_EQ(m->idxCurrPl, thrown ? 2 : 0);
        EXPECT_EQ(f.inHand(r.selected) == nullptr, thrown);
        EXPECT_EQ(m->myTable->getColApp(0).size(), 3u);
    }
}

// Lay-offs onto a set and a run, and what a table meld refuses.
TEST(LayOff, OntoSetsAndRuns) {
    struct Row {
        const char* what;
        Tokens first;     // laid first, to open
        Tokens extra;     // laid off onto column 0
        Tokens column;    // column 0 afterwards
        const char* message;
    };
    const Row rows[] = {
        {"a set grows to four", {"9a", "9b", "9c", "Ka", "Kb", "Kc"}, {"9d"}, {"9d", "9c", "9b", "9a"}, ""},
        {"a second copy of a suit", {"9a", "9b", "9c", "Ka", "Kb", "Kc"}, {"9a.1"}, {"9c", "9b", "9a"},
         "Appoggio non valido"},
        {"a run at both ends", {"5a", "6a", "7a", "Ka", "Kb", "Kc"}, {"4a", "8a"}, {"8a", "7a", "6a", "5a", "4a"}, ""},
        {"a gap in the run", {"5a", "6a", "7a", "Ka", "Kb", "Kc"}, {"9a"}, {"7a", "6a", "5a"}, "Appoggio non valido"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Tokens south = r.first;
        south.insert(south.end(), r.extra.begin(), r.extra.end());
        for (const char* t : {"2d.1", "5b.1", "Jc.1", "3c.1", "6d.1"}) south.push_back(t);
        Turn f(south);
        f.lay(r.first);
        ASSERT_EQ(f.m.myTable->colAppo.size(), 2u);
        const size_t hand = f.hand().size();
        f.select(r.extra);
        f.tapColumn(0);
        f.advance(1.5);
        EXPECT_EQ(f.column(0), r.column);
        EXPECT_EQ(f.message(), r.message);
        const bool fits = std::string(r.message).empty();
        EXPECT_EQ(f.hand().size(), fits ? hand - r.extra.size() : hand);
        for (Card* c : f.m.myTable->getColApp(0)) EXPECT_EQ(c->myIdxColApp, 0);
    }
}

// Laying off needs an opening and a selection, and must leave a card to throw.
TEST(LayOff, Refusals) {
    // the set to lay off onto lies on the table before the person has opened: laid by the table itself
    struct Row {
        const char* what;
        bool opened;
        Tokens selected;
        const char* message;
    };
    const Row rows[] = {
        {"nothing selected", true, {}, "Nessuna carta selezionata"},
        {"nothing selected before opening", false, {}, "Nessuna carta selezionata"},
        {"before opening", false, {"9d"}, "Non hai ancora aperto"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Turn f({"9a", "9b", "9c", "Ka", "Kb", "Kc", "9d", "2d.1", "5b.1", "Jc.1", "3c.1", "6d.1", "4a"});
        if (r.opened) {
            f.lay({"9a", "9b", "9c", "Ka", "Kb", "Kc"});
        } else {
            // an opponent's set: the table lays it as the game flow would
            std::vector<Card*> set{f.inHand("9c"), f.inHand("9b"), f.inHand("9a")};
            f.person().removeCardGio(set);
            for (Card* c : set) c->setEnableDrag(false);
            f.scene().startTask(f.m.myTable->gameObject(), f.m.myTable->execAppoggioCore(set, -1, false));
            f.m.adoptScene();
            f.advance(2);
        }
        f.select(r.selected);
        f.tapColumn(0);
        EXPECT_EQ(f.message(), r.message);
        f.advance(1);
        EXPECT_EQ(f.m.myTable->getColApp(0).size(), 3u);
    }

    // A lay-off may not empty the hand.
    Turn f({"10a", "Ja", "Qa", "Ka", "2b", "3b", "4b", "5c", "6c", "7c", "9a", "9b", "9c"}, {"9d"});
    f.lay({"10a", "Ja", "Qa", "Ka", "2b", "3b", "4b", "5c", "6c", "7c"});
    f.lay({"9a", "9b", "9c"});
    ASSERT_EQ(f.hand().size(), 1u);
    f.select({"9d"});
    f.tapColumn(int(f.m.myTable->colAppo.size()) - 1);
    EXPECT_EQ(f.message(), "Combinazione non valida, non hai lo scarto");
    f.advance(1);
    EXPECT_EQ(f.hand().size(), 1u);
}

// A run's joker taken back with the card it stands for; other selected cards lay off after it when
// they fit and stay in the hand when they do not.
TEST(LayOff, TakingBackAJoker) {
    struct Row {
        Tokens selected;
        Tokens column;
        Tokens leftSelected;  // in the hand, still selected
        const char* message;
    };
    const Row rows[] = {
        {{"7a"}, {"7a", "6a", "5a"}, {}, ""},
        {{"7a", "8a"}, {"8a", "7a", "6a", "5a"}, {}, ""},
        {{"7a", "Kd"}, {"7a", "6a", "5a"}, {}, "Appoggio non valido"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.selected.back());
        Turn f({"5a", "6a", "X", "10b", "Jb", "Qb", "Kb", "7a", "8a", "Kd", "2d.1", "3c.1", "6d.1"});
        f.lay({"5a", "6a", "X", "10b", "Jb", "Qb", "Kb"});
        ASSERT_EQ(f.m.myTable->colAppo.size(), 2u);
        // the run's column: the joker stands for the 7 of its suit
        int run = 0;
        for (const auto& [k, col] : f.m.myTable->colAppo)
            for (Card* c : col)
                if (c->valore == Card::VAL_JOLLY) run = k;
        Card* joker = nullptr;
        for (Card* c : f.m.myTable->getColApp(run))
            if (c->valore == Card::VAL_JOLLY) joker = c;
        ASSERT_NE(joker, nullptr);
        EXPECT_EQ(joker->valoreOrdFreez, 7);
        EXPECT_EQ(joker->mySemeOrderFreez, 0);

        f.select(r.selected);
        f.tapColumn(run);
        f.advance(3.5);
        EXPECT_EQ(f.column(run), r.column);
        EXPECT_EQ(f.message(), r.message);
        Card* back = f.inHand("X");
        ASSERT_NE(back, nullptr) << "the joker is back in the hand";
        EXPECT_TRUE(back->showsFace());
        EXPECT_EQ(back->myIdxColApp, -1);
        EXPECT_EQ(back->valoreOrdFreez, -1);
        for (Card* c : f.hand()) EXPECT_FALSE(c->isSelect()) << cardToken(*c);
        EXPECT_EQ(f.m.idxCurrPl, 0) << "the turn goes on";
    }
}

// A run from ace to king is whole: the meld check alone would let a joker stand for a second ace
// after the king, a run no table holds.
TEST(LayOff, NoJokerAfterAWholeRun) {
    CardsFixture f;
    f.openBare();
    auto judged = [](std::vector<Card*> cs) {
        CardList l(cs.begin(), cs.end());
        Scala40::sortListByValore(l);
        std::vector<Card*> sorted;
        for (CardRecord* r : l) sorted.push_back(static_cast<Card*>(r));
        return std::pair{Scala40::chkCombinaziona(l) > 0, MgrGame::chkAppoggio(sorted)};
    };
    std::vector<Card*> run;
    for (int v = 1; v <= 13; ++v) run.push_back(f.makeCard(UtilGame::getCodeCard(v, 1, 0)));
    EXPECT_EQ(judged(run), std::pair(true, true));
    std::vector<Card*> withJoker = run;
    withJoker.push_back(f.makeCard(UtilGame::getCodeCard(Card::VAL_JOLLY, 5, 0)));
    EXPECT_EQ(judged(withJoker), std::pair(true, false));
    // from the two up, the joker may still take the ace's place
    std::vector<Card*> fromTwo(withJoker.begin() + 1, withJoker.end());
    EXPECT_EQ(judged(fromTwo), std::pair(true, true));
}

// A lay-off result in which a joker stands for a card the same column holds is refused, though the
// meld check lets a laid joker at the end of the list add nothing: that card frees the joker instead.
TEST(LayOff, NoJokerBesideTheCardItStandsFor) {
    struct Row {
        const char* what;
        Tokens column;              // the joker last
        int jokerValue, jokerSuit;  // what the laid joker stands for
        bool inSet;
        const char* card;  // laid off
        bool fits;
    };
    const Row rows[] = {
        {"the run's joker as 10d, and 10d", {"9d", "Jd", "Qd", "Kd", "X"}, 10, 3, false, "10d", false},
        {"the joker as the ace above the king, and the ace", {"Ja", "Qa", "Ka", "X"}, 14, 0, false, "Aa", false},
        {"below the run", {"5a", "6a", "X"}, 7, 0, false, "4a", true},
        {"the joker fills the gap", {"5a", "6a", "X"}, 7, 0, false, "8a", true},
        {"a set's joker takes another suit", {"7a", "7b", "X"}, 7, 2, true, "7c", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CardsFixture f;
        f.openBare();
        std::vector<Card*> cs;
        for (const std::string& t : r.column) cs.push_back(f.makeCard(GameFixture::code(t)));
        Card* joker = cs.back();
        joker->setValoreOrd(r.jokerValue, r.jokerSuit);
        joker->setIsJollyTris(r.inSet);
        joker->setValoreOrdFreez();
        cs.push_back(f.makeCard(GameFixture::code(r.card)));
        CardList l(cs.begin(), cs.end());
        Scala40::sortListByValore(l);
        EXPECT_GT(Scala40::chkCombinaziona(l), 0);
        EXPECT_EQ(MgrGame::chkAppoggio(l), r.fits);
    }
}
