/*
 * Checks the discard pile by itself: where thrown cards come to rest, how they are stacked and
 * turned, and what a take or a reset leaves behind. A throw or take changes the pile's records at
 * once, while the card glides and settles later, so the tests look both before and after advancing
 * the clock. One counter gives the resting orders; it goes on rising through takes and resets
 * until resetIdxOrder is called.
 */
#include <gtest/gtest.h>

#include "CardsFixture.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DiscardArea.hpp"

namespace {

struct PileFixture : CardsFixture {
    DiscardArea* pile;
    explicit PileFixture(int whCurr = 1920) {
        // The scene must be loaded first, since scene() dereferences the engine's current one. The
        // width is stored before the pile is created, so it holds whenever the pile reads it.
        openBare();
        prefs.setInt("whCurr", whCurr);
        pile = scene().create("DiscardArea")->addComponent<DiscardArea>();
        pile->setMgrGame(nullptr);
    }
    Card* thrown(int code, bool vertical) {
        Card* c = makeCard(code, false);
        c->positionCard(0, 0);
        pile->discardCard(c, vertical);
        return c;
    }
};

}  // namespace

TEST(Pile, StandsAtItsPlaceForTheScreenWidth) {
    // The window is 1920 wide in every row, so the place follows the stored whCurr alone. The
    // repeated 1280 gives 5.5 again, so nothing carries over from the wider rows.
    const std::pair<int, float> rows[] = {{1280, 5.5f}, {1920, 6.0f}, {1366, 6.0f}, {1280, 5.5f}};
    for (auto [width, x] : rows) {
        PileFixture f(width);
        Card* c = f.thrown(7, false);
        f.advance(1);
        EXPECT_EQ(c->myObj->localPosition, (Vec3{x, DeckCard::Y_PLAY, -1})) << width;
    }
}

TEST(Pile, LaterDiscardsLieHigherAndATakeLeavesAGap) {
    PileFixture f;
    Card* a = f.thrown(1, false);
    Card* b = f.thrown(2, false);
    // While gliding, a card is drawn at 200, above the resting ones; on landing it takes its own
    // number, 10 and then 11.
    EXPECT_EQ(a->getSortingOrder(), 200) << "gliding";
    f.advance(1);
    EXPECT_EQ(a->getSortingOrder(), 10);
    EXPECT_EQ(b->getSortingOrder(), 11);
    for (Card* c : {a, b}) {
        EXPECT_TRUE(c->discard);
        EXPECT_FALSE(c->isSelection);
        EXPECT_TRUE(c->showsFace());
    }
    DeckPl* hand = f.makeHand(-8.5f, -4.3f, 1);
    EXPECT_EQ(f.pile->getDiscardCard(0, -4.3f, 1, true, true, hand), b);
    Card* c = f.thrown(3, false);
    f.advance(1);
    // Taking b frees 11, but the counter does not step back, so the next card gets 12 and still
    // lies above whatever is left.
    EXPECT_EQ(c->getSortingOrder(), 12);
    f.pile->resetIdxOrder();
    EXPECT_EQ(f.pile->idxOrder, DiscardArea::IDX_ORDER_VALUE);
}

// A throw from the west or east turns the card a quarter more than one from the south or north;
// a west card, which lay across its column, so lies upright on the pile like the others.
TEST(Pile, AThrowFromTheWestOrEastTurnsTheCardAQuarter) {
    struct Row {
        float before;
        bool vertical;
        float after;
    };
    // The quarter is added to the card's present angle, not set outright: 90 becomes 180 with the
    // flag and stays 90 without it.
    const Row rows[] = {{0, false, 0}, {0, true, 90}, {90, true, 180}, {90, false, 90}};
    for (const Row& r : rows) {
        PileFixture f;
        Card* c = f.makeCard(2, false);
        c->positionCard(0, 0);
        c->myObj->localRotation = r.before;
        f.pile->discardCard(c, r.vertical);
        f.advance(1);
        EXPECT_EQ(c->myObj->localRotation, r.after) << r.before << " " << r.vertical;
    }
}

TEST(Pile, TakingTheTopOfTwoLeavesTheOtherOnTop) {
    PileFixture f;
    Card* under = f.thrown(1, false);
    Card* top = f.thrown(2, false);
    f.advance(1);
    DeckPl* hand = f.makeHand(-8.5f, -4.3f, 1);
    Card* taken = f.pile->getDiscardCard(0, -4.3f, 1, true, true, hand);
    ASSERT_EQ(taken, top);
    EXPECT_EQ(f.pile->lookDiscardCard(), under);
    // The two flags swap on a take: a card on the pile has discard set and isSelection clear, a
    // taken one the reverse.
    EXPECT_TRUE(under->discard);
    EXPECT_FALSE(taken->discard);
    EXPECT_TRUE(taken->isSelection);
    EXPECT_EQ(taken->orientamento, 1);
    EXPECT_EQ(hand->getNunCardDeck(), 0) << "it joins the hand when it arrives";
    f.advance(1);
    ASSERT_EQ(hand->getNunCardDeck(), 1);
    // The take was aimed at x 0, yet the card ends at -8.5, the hand's own start, once the hand
    // has received it.
    EXPECT_EQ(taken->myObj->localPosition, (Vec3{-8.5f, -4.3f, -1}));
}

TEST(Pile, TakingFromAnEmptyPileGivesNothing) {
    PileFixture f;
    EXPECT_EQ(f.pile->lookDiscardCard(), nullptr);
    // With no card to hand over, the call returns null before a hand is needed, so a null hand is
    // accepted here.
    EXPECT_EQ(f.pile->getDiscardCard(0, 0, 1, true, true, nullptr), nullptr);
}

TEST(Pile, ResetDestroysThePilesCardsAndKeepsTheCounter) {
    PileFixture f;
    Card* a = f.thrown(1, false);
    Card* b = f.thrown(2, false);
    f.pile->reset();
    EXPECT_TRUE(f.pile->disCards.empty());
    EXPECT_TRUE(a->myObj->isDestroyed());
    EXPECT_TRUE(b->myObj->isDestroyed());
    // Two throws moved the counter from 10 to 12, and emptying the pile leaves it there.
    EXPECT_EQ(f.pile->idxOrder, 12);
}
