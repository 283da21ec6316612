/*
 * Plays deals on a simulated clock and checks the table: whose turn each card follows, where
 * hands, stock and pile lie, how cards are sorted and discarded, what the consistency check
 * reports and what a reset leaves. Each test builds its own CardsFixture, opens a game through it,
 * moves time on by frames or seconds and then reads MgrGame, its players, the stock and the pile
 * directly. Tests that need a full table call finishDeal before they touch the hands. Objects
 * destroyed by a test or a reset need one more engine frame before the scene is read again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "cards/CardsFixture.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DiscardArea.hpp"
#include "game/GameDump.hpp"

namespace {

// To pin an event to its moment, a test stops one kFrame short, checks that nothing has happened,
// then steps a single frame.
constexpr double kFrame = CardsFixture::kFrame;

// seats in play, in the order the cards go round when seat 0 begins
std::vector<int> seatsInPlay(int players) { return players == 4 ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{0, 2}; }

// Walks the scene's objects, not the hands, so a card still gliding to its seat is found too.
// Objects without a Card component are skipped.
std::vector<Card*> liveCards(Scene& s) {
    std::vector<Card*> out;
    s.forEachLive([&](GameObject& o) {
        if (Card* c = o.getComponent<Card>()) out.push_back(c);
    });
    return out;
}

// Relies on later objects having higher serials, so the highest belongs to the card that left the
// stock last. An empty table gives nullptr, which callers rule out first.
Card* newest(Scene& s) {
    std::vector<Card*> cs = liveCards(s);
    if (cs.empty()) return nullptr;
    return *std::max_element(cs.begin(), cs.end(),
                             [](Card* a, Card* b) { return a->myObj->serial() < b->myObj->serial(); });
}

}  // namespace

// The deal's whole timeline: 0.5 s, one card every 0.6 s to each seat in play, then three 1 s pauses.
TEST(Deal, OnTheVirtualClock) {
    struct Row {
        int players;
        double total;  // 0.5 + 0.6 * 13 * players + 3
        int stockLeft;  // 108 - 13 * players - 1
    };
    // For two seats, 0.5 + 0.6 * 26 + 3 = 19.1 s and 108 - 26 - 1 = 81, the last 1 being the
    // opening discard.
    const Row rows[] = {{2, 19.1, 81}, {4, 34.7, 55}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.players);
        CardsFixture f;
        MgrGame& m = f.openGame(r.players);
        EXPECT_EQ(m.numeroPl, r.players);
        EXPECT_EQ(m.idxCurrPl, -1);
        EXPECT_FALSE(m.gameStarted);

        // the first card leaves at 0.5 s, for seat 0, which begins
        f.advance(0.5 - kFrame);
        EXPECT_TRUE(liveCards(f.scene()).empty());
        const std::vector<int> order = seatsInPlay(r.players);
        // Follows two full rounds. Each pass lasts one frame plus 0.6 s less a frame, so the next
        // pass again starts one frame before its card is due.
        for (int k = 0; k < 2 * r.players; ++k) {
            // the stock shows the back of the card about to leave it
            const int backShown = m.deckGame->myObj->sprite->index;
            // backShown must be read before this step, because the card leaves during it and the
            // stock may then show another back.
            f.frames(1);
            // An ASSERT, since with no new card the checks below would read a null pointer or the
            // previous card.
            ASSERT_EQ(liveCards(f.scene()).size(), size_t(k + 1)) << "card " << k;
            Card* c = newest(f.scene());
            EXPECT_EQ(c->dorso, backShown) << "card " << k;
            // With two players, k = 3 gives order[1], seat 2, whose cards carry orientamento 3.
            const int seat = order[size_t(k) % order.size()];
            EXPECT_EQ(c->moveTarget(), m.players[seat]->myDeck) << "card " << k;
            EXPECT_EQ(c->orientamento, seat + 1);
            f.advance(0.6 - kFrame);
        }
        EXPECT_EQ(m.idxInitPl, 0);

        // Subtracting the time already run lands one frame before the total, so the single frame
        // below must be the one that sets gameStarted.
        f.advance(r.total - f.engine->time() - kFrame);
        EXPECT_FALSE(m.gameStarted);
        EXPECT_EQ(m.idxCurrPl, 0) << "the turn is given a second before the game counts as started";
        f.frames(1);
        EXPECT_TRUE(m.gameStarted);
        EXPECT_EQ(f.prefs.getInt("idxCurrPl"), 0);

        // All four seats are visited even with two players: seats 1 and 3 must then hold no cards.
        for (int seat = 0; seat < 4; ++seat) {
            const bool inPlay = std::count(order.begin(), order.end(), seat) > 0;
            DeckPl* hand = m.players[seat]->myDeck;
            EXPECT_EQ(hand->getNunCardDeck(), inPlay ? 13 : 0) << "seat " << seat;
            for (Card* c : hand->myDeck) {
                EXPECT_EQ(c->showsFace(), seat == 0);
                EXPECT_EQ(c->isSelection, seat == 0);
                EXPECT_EQ(c->enableDrag, seat == 0);
                EXPECT_EQ(c->orientamento, seat + 1);
            }
        }
        EXPECT_EQ(m.deckGame->count(), r.stockLeft);
        ASSERT_EQ(m.discardArea->disCards.size(), 1u);
        Card* first = m.discardArea->disCards.front();
        EXPECT_TRUE(first->showsFace());
        EXPECT_FALSE(first->isEvidence);
        EXPECT_EQ(first->getSortingOrder(), 10);
    }
}

// Each further game in the scene is begun by the next seat in play, which also gets the first card.
TEST(Deal, TheNextGameIsBegunByTheNextSeat) {
    struct Row {
        int players;
        std::vector<int> firstSeats;  // games 1, 2, ...
    };
    // The beginner wraps round after the last seat in play: 2 goes back to 0 with two players, 3
    // goes back to 0 with four.
    const Row rows[] = {{2, {0, 2, 0}}, {4, {0, 1, 2, 3, 0}}};
    for (const Row& r : rows) {
        CardsFixture f;
        MgrGame& m = f.openGame(r.players);
        for (size_t g = 0; g < r.firstSeats.size(); ++g) {
            SCOPED_TRACE(testing::Message() << r.players << " players, game " << g + 1);
            // openGame has already started the first deal. Later ones clear the table first, then
            // deal again.
            if (g > 0) {
                m.resetMano();
                m.distribCard();
            }
            f.advance(0.5);
            EXPECT_EQ(m.idxInitPl, r.firstSeats[g]);
            ASSERT_TRUE(newest(f.scene()));
            EXPECT_EQ(newest(f.scene())->moveTarget(), m.players[r.firstSeats[g]]->myDeck);
            f.finishDeal();
            EXPECT_EQ(m.idxCurrPl, r.firstSeats[g]);
            EXPECT_FALSE(m.discardArea->disCards.front()->isEvidence) << "the first discard is never highlighted";
            EXPECT_EQ(m.discardArea->disCards.front()->getSortingOrder(), 10);
            EXPECT_EQ(m.deckGame->count(), 108 - 13 * r.players - 1);
            m.gameStarted = false;  // as the end of a game would, so finishDeal can see the next
        }
    }
}

TEST(Deal, APlayerTakesTheScreensPlaces) {
    struct Row {
        int width;
        float xSud, xOvest, xNord, xEast, xStock, xPile;
    };
    // The last row repeats the first after two wider screens and must give the same places again.
    const Row rows[] = {
        {1280, -7.7f, -9.0f, -6.5f, 9.0f, 7.1f, 5.5f},
        {1920, -8.5f, -9.7f, -6.5f, 9.6f, 7.7f, 6.0f},
        {1366, -8.5f, -9.7f, -6.5f, 9.6f, 7.7f, 6.0f},
        {1280, -7.7f, -9.0f, -6.5f, 9.0f, 7.1f, 5.5f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.width);
        CardsFixture f(r.width, 720);
        MgrGame& m = f.openGame(4);
        f.finishDeal();
        EXPECT_EQ(f.prefs.getInt("whCurr"), r.width);
        // Listed by seat number: Sud is seat 0, Ovest 1, Nord 2 and East 3.
        const float xs[] = {r.xSud, r.xOvest, r.xNord, r.xEast};
        const float ys[] = {-4.3f, 4.3f, 5.3f, 4.3f};
        for (int seat = 0; seat < 4; ++seat) {
            const Vec3 p = m.players[seat]->myDeck->myDeck.front()->myObj->worldPosition();
            EXPECT_FLOAT_EQ(p.x, xs[seat]) << "seat " << seat;
            EXPECT_FLOAT_EQ(p.y, ys[seat]) << "seat " << seat;
        }
        EXPECT_EQ(m.deckGame->myObj->worldPosition().xy(), (Vec2{r.xStock, DeckCard::Y_PLAY}));
        EXPECT_EQ(m.discardArea->disCards.front()->myObj->worldPosition().xy(), (Vec2{r.xPile, DeckCard::Y_PLAY}));
    }
}

TEST(Deal, TheStockWaitsOffTheTableThenDealsFromTheCentreWithItsCountHidden) {
    CardsFixture f;
    MgrGame& m = f.openGame(2);
    EXPECT_EQ(m.deckGame->myObj->localPosition, (Vec3{0, 0, 0})) << "the first deal starts at once";
    EXPECT_EQ(m.deckGame->myObj->sortingOrder, 9);
    // Five seconds falls well inside the 19.1 s of a two-seat deal, so the count must still be
    // hidden and its text empty.
    f.advance(5);
    EXPECT_FALSE(m.numCardBox->activeInHierarchy());
    EXPECT_EQ(m.txtCount->text->text, "");
    f.finishDeal();
    EXPECT_TRUE(m.numCardBox->activeInHierarchy());
    EXPECT_EQ(m.txtCount->text->text, "81");
    EXPECT_EQ(m.deckGame->myObj->sortingOrder, -47);
}

TEST(Players, AComputersHandIsNeverSortedThePersonsFollowsTipoOrder) {
    CardsFixture f;
    MgrGame& m = f.openGame(4);
    f.finishDeal();
    for (int tipoOrder : {1, 2, 3}) {
        f.prefs.setInt("tipoOrder", tipoOrder);
        for (int seat = 1; seat < 4; ++seat) {
            // A copy, not a reference, so the order from before the sort is kept for the
            // comparison.
            const std::vector<Card*> before = m.players[seat]->myDeck->myDeck;
            m.players[seat]->reSortDeck();
            EXPECT_EQ(m.players[seat]->myDeck->myDeck, before) << seat << " " << tipoOrder;
        }
    }
    f.prefs.setInt("tipoOrder", 1);
    m.players[0]->reSortDeck();
    const std::vector<Card*>& h = m.players[0]->myDeck->myDeck;
    // Equal neighbours are allowed, as two packs hold each value several times.
    for (size_t i = 1; i < h.size(); ++i) EXPECT_LE(h[i - 1]->valore, h[i]->valore);
}

TEST(Players, TheDiscardNeedsExactlyOneSelectedCard) {
    CardsFixture f;
    MgrGame& m = f.openGame(2);
    f.finishDeal();
    Giocatore* p = m.players[0];
    // The person's cards already have isSelection set after the deal, yet none counts as chosen
    // until setSelect is called.
    EXPECT_EQ(p->getDiscardCard(), nullptr);
    Card* a = p->myDeck->myDeck[3];
    Card* b = p->myDeck->myDeck[5];
    a->setSelect();
    b->setSelect();
    EXPECT_EQ(p->getDiscardCard(), nullptr);
    EXPECT_EQ(p->myDeck->getNunCardDeck(), 13);
    // A second setSelect takes the choice back, leaving only a. getDiscardCard then also removes
    // that card from the hand, where the refused call with two chosen left all 13.
    b->setSelect();
    EXPECT_EQ(p->getDiscardCard(), a);
    EXPECT_EQ(p->myDeck->getNunCardDeck(), 12);
    EXPECT_FALSE(p->isWinner());
    m.discardArea->discardCard(a, false);  // back into the game, so that every card is somewhere
    f.frames(1);
}

TEST(Consistency, EveryMisplacedCardIsReported) {
    struct Row {
        const char* what;
        std::function<void(MgrGame&)> spoil;
        const char* report;
    };
    // Each row breaks a complete table in one way and names a piece of text the check must then
    // report.
    const Row rows[] = {
        {"destroyed behind the hand's back",
         [](MgrGame& m) { m.players[0]->myDeck->myDeck[4]->myObj->destroy(); },
         "hand 0 holds a card that is no longer in the scene"},
        {"in a hand and on the pile",
         [](MgrGame& m) { m.discardArea->disCards.push_back(m.players[2]->myDeck->myDeck[0]); }, "is in 2 places"},
        {"dropped from a hand", [](MgrGame& m) { m.players[2]->myDeck->myDeck.pop_back(); },
         "is in no hand, pile or meld"},
        {"a code drawn twice", [](MgrGame& m) { m.deckGame->cardDeck.push_back(m.deckGame->cardDeck.front()); },
         "is counted 2 times"},
    };
    for (const Row& r : rows) {
        CardsFixture f;
        MgrGame& m = f.openGame(2);
        f.finishDeal();
        ASSERT_TRUE(m.chkConsistency().empty());
        // Switched off before the damage, so that the frame below can run on a table spoiled on
        // purpose.
        m.selfCheck = false;
        r.spoil(m);
        f.engine->frame(kFrame);  // destroyed objects are freed here
        const std::vector<std::string> bad = m.chkConsistency();
        // One matching report is enough, since a single misplaced card may give rise to several.
        EXPECT_TRUE(std::any_of(bad.begin(), bad.end(),
                                [&](const std::string& b) { return b.find(r.report) != std::string::npos; }))
            << r.what << ": " << (bad.empty() ? std::string("nothing reported") : bad.front());
    }
}

#if defined(SCALA40_ASAN)
TEST(ConsistencyDeathTest, TheSanitizerStopsAReadThroughADanglingCard) {
    // In this style the child process runs the test afresh from its start, and the statement's
    // death leaves the parent running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            CardsFixture f;
            MgrGame& m = f.openGame(2);
            f.finishDeal();
            m.selfCheck = false;
            Card* c = m.players[0]->myDeck->myDeck[0];
            c->myObj->destroy();
            f.engine->frame(kFrame);
            volatile int v = c->valore;
            (void)v;
        },
        "heap-use-after-free");
}
#endif

TEST(Reset, OnlyTheResetDestroysCardsAndItLeavesNoneBehind) {
    CardsFixture f;
    MgrGame& m = f.openGame(4);
    f.advance(10);  // mid-deal: cards in hands and cards in the air
    // By 10 s sixteen cards have left the stock, the last at 9.5 s, so the reset has to deal with
    // a hand-out in progress.
    m.resetMano();
    f.engine->frame(kFrame);
    EXPECT_TRUE(liveCards(f.scene()).empty());
    EXPECT_TRUE(m.discardArea->disCards.empty());
    EXPECT_EQ(m.deckGame->myObj->localPosition, (Vec3{9000, 0, 0}));
    // isWinner holds for an empty hand, so this shows that every hand was cleared.
    for (Giocatore* p : m.players) EXPECT_TRUE(p->isWinner());
    // At 0.6 s a card, a deal still running would have put three more on the table by now.
    f.advance(2);  // the deal was stopped too
    EXPECT_TRUE(liveCards(f.scene()).empty());
    m.distribCard();
    // The interrupted deal never set gameStarted, so finishDeal can wait for it without the flag
    // being cleared first.
    f.finishDeal();
    EXPECT_EQ(m.players[0]->myDeck->getNunCardDeck(), 13);
}
