/*
 * Checks two things a player does: taking a joker back from the table and resetting for a new
 * game. The fixture makes one person with a row and one computer with a column, so the joker test
 * can run the same steps for both and expect a face-up or a face-down card. getJolly clears the
 * joker's table state at once, while the card joins the hand only after its flight.
 */
#include <gtest/gtest.h>

#include "CardsFixture.hpp"

namespace {

struct PlayerFixture : CardsFixture {
    Giocatore* person;
    Giocatore* computer;
    PlayerFixture() {
        openBare();
        // Registered before the players are made, so that the template is there when initGio runs.
        scene().registerTemplate("TYPE_DECK", [](Scene& s, GameObject* parent) {
            GameObject* o = s.create("deck", parent);
            o->addComponent<DeckPl>();
            return o;
        });
        person = make(-8.5f, -4.3f, 1, "deckPlSud", false);
        computer = make(-9.7f, 4.3f, 2, "desckPlOvest", true);
    }
    Giocatore* make(float x, float y, int orient, const char* hand, bool automatic) {
        Giocatore* g = scene().create("Giocatore")->addComponent<Giocatore>();
        g->initGio(x, y, orient, hand);
        g->setAutomatic(automatic);
        return g;
    }
    // a joker that stood for the 7 of cuori in a set on the table
    Card* tableJoker() {
        Card* j = makeCard(53, true);
        // Each value set here differs from the cleared state, so the test can see getJolly reset
        // it. The freeze takes no arguments and therefore follows the value and suit.
        j->setValoreOrd(7, 2);
        j->setIsJollyTris(true);
        j->setValoreOrdFreez();
        j->setMyCol(3);
        j->setIsSelect(false);
        j->positionCard(0, 3);
        return j;
    }
};

}  // namespace

TEST(Player, AJokerTakenBackForgetsTheTableAndArrivesAsTheOwnerShowsCards) {
    struct Row {
        bool toPerson;
    };
    for (Row r : {Row{true}, Row{false}}) {
        PlayerFixture f;
        Giocatore* p = r.toPerson ? f.person : f.computer;
        Card* j = f.tableJoker();
        p->getJolly(j, p->getDecX(), p->getDecY());
        EXPECT_EQ(j->getValoreOrd(), -1);
        EXPECT_EQ(j->getMySemeOrder(), -1);
        EXPECT_EQ(j->getValoreOrdFreez(), -1);
        EXPECT_EQ(j->mySemeOrderFreez, -1);
        EXPECT_FALSE(j->isJollyTris);
        EXPECT_EQ(j->getMyCol(), -1);
        // Only the person may select the card and see its face.
        EXPECT_EQ(j->isSelection, r.toPerson);
        EXPECT_EQ(j->showsFace(), r.toPerson);
        EXPECT_EQ(j->orientamento, p->getOrient());
        f.advance(1.5);
        ASSERT_EQ(p->getDeckPl()->getNunCardDeck(), 1);
        EXPECT_FALSE(j->isSelect());
        EXPECT_FALSE(j->myObjSeme) << "no suit shown once in a hand";
    }
}

TEST(Player, ResetEmptiesTheHandAndClearsTheTurnFlags) {
    PlayerFixture f;
    f.person->getDeckPl()->addCard(f.makeCard(5));
    f.person->setPesca(true);
    f.person->setAperturaOk(true);
    f.person->resetPlayer();
    EXPECT_FALSE(f.person->getPesca());
    EXPECT_FALSE(f.person->getAperturaOk());
    // An empty hand counts as a win, so this shows that the card added above is gone.
    EXPECT_TRUE(f.person->isWinner());
}
