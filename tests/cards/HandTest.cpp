/*
 * Checks a hand of cards laid out in a row or a column: spacing, the highlight on a new arrival,
 * sort orders, selection, removal and reset. Each case builds a HandFixture, which opens a bare
 * scene and places one DeckPl at (-2, 1). Cards go in through addCard, and the checks then read
 * myDeck for the order and each card's localPosition for its place. Orders are mostly compared as
 * tokens, so a failure prints card names instead of pointers.
 */
#include <gtest/gtest.h>

#include "CardsFixture.hpp"
#include "card/CardToken.hpp"

namespace {

// codes of some cards, by the code table: suit block start + value
constexpr int c7b = 13 + 7, cKa = 13, cAb1 = 54 + 13 + 1, cX = 53, c3d = 39 + 3, c7a = 7, c2c = 26 + 2;
// 54 + 5 = 59 is the second pack's copy of code 5: the tokens are 5a.1 and 5a.
constexpr int c5a = 5, c5a1 = 54 + 5, c9c = 26 + 9;

std::vector<std::string> tokens(const std::vector<Card*>& cs) {
    std::vector<std::string> out;
    for (const Card* c : cs) out.push_back(cardToken(*c));
    return out;
}

struct HandFixture : CardsFixture {
    DeckPl* hand;
    explicit HandFixture(int orient = 1, int width = 1920) : CardsFixture(width, 1080) {
        openBare();
        // The checks below repeat this anchor as plain numbers, -2 for x and 1 for y, so moving
        // the hand means changing them too.
        hand = makeHand(-2, 1, orient);
    }
    void fill(const std::vector<int>& codes, bool faceUp = true) {
        // The cards go in one by one in the order given. The last argument asks for the highlight;
        // a face-up card added with false gets none.
        for (int code : codes) hand->addCard(makeCard(code, faceUp, hand->gameObject()), true);
    }
};

}  // namespace

TEST(Hand, SpacingByCountOrientationAndScreenWidth) {
    struct Row {
        int orient, width, n;
        float step;
    };
    const Row rows[] = {
        // the person's row: closer on a 1280-pixel screen
        {1, 1280, 14, 1.2f}, {1, 1280, 13, 1.3f}, {1, 1280, 12, 1.4f}, {1, 1280, 11, 1.5f}, {1, 1280, 2, 1.5f},
        {1, 1920, 14, 1.3f}, {1, 1920, 13, 1.4f}, {1, 1920, 12, 1.5f}, {1, 1366, 14, 1.3f},
        // west and east columns
        {2, 1920, 7, 1.0f}, {2, 1920, 8, 0.9f}, {4, 1280, 9, 0.75f}, {2, 1920, 10, 0.75f}, {4, 1920, 11, 0.52f},
        {2, 1280, 14, 0.52f},
        // the north row
        {3, 1920, 9, 1.5f}, {3, 1920, 10, 1.3f}, {3, 1280, 11, 1.3f}, {3, 1920, 12, 1.1f}, {3, 1920, 14, 1.1f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "orient " << r.orient << " width " << r.width << " n " << r.n);
        // A new fixture for each row, because orientation and screen width are fixed when the hand
        // is made.
        HandFixture f(r.orient, r.width);
        std::vector<int> codes;
        for (int i = 1; i <= r.n; ++i) codes.push_back(i);
        f.fill(codes);
        const bool vertical = r.orient == 2 || r.orient == 4;
        for (int i = 0; i < r.n; ++i) {
            const Vec3 p = f.hand->myDeck[size_t(i)]->myObj->localPosition;
            // A row grows to the right and a column downwards. With 14 cards at step 1.3 the last
            // card lies at -2 + 13 * 1.3 = 14.9; a column of 7 at step 1.0 ends at y = 1 - 6 = -5.
            EXPECT_NEAR(p.x, vertical ? -2.0f : -2.0f + r.step * float(i), 1e-4f) << i;
            EXPECT_NEAR(p.y, vertical ? 1.0f - r.step * float(i) : 1.0f, 1e-4f) << i;
            EXPECT_EQ(p.z, -1.0f);
            EXPECT_EQ(f.hand->myDeck[size_t(i)]->getSortingOrder(), 20 + i);
            EXPECT_EQ(f.hand->myDeck[size_t(i)]->myObj->localRotation, vertical ? 90.0f : 0.0f);
        }
    }
}

TEST(Hand, OnlyTheLastFaceUpArrivalIsHighlightedAndNothingStaysSelected) {
    HandFixture f;
    Card* a = f.makeCard(c7a, true, f.hand->gameObject());
    Card* b = f.makeCard(c2c, true, f.hand->gameObject());
    Card* down = f.makeCard(c9c, false, f.hand->gameObject());
    Card* quiet = f.makeCard(c3d, true, f.hand->gameObject());
    f.hand->addCard(a, true);
    EXPECT_TRUE(a->isEvidence);
    // Selecting lifts the card out of the row, so the next arrival has both a selection and a lift
    // to undo.
    a->setSelect();
    f.hand->addCard(b, true);
    EXPECT_FALSE(a->isEvidence);
    EXPECT_TRUE(b->isEvidence);
    EXPECT_FALSE(a->isSelect());
    EXPECT_EQ(a->myObj->localPosition.y, 1.0f) << "the re-layout puts a lifted card back in the row";
    // Neither of these two earns the highlight: the first comes face down, the second comes face
    // up but with false. The loop then also requires that b has lost the one it had.
    f.hand->addCard(down, true);
    f.hand->addCard(quiet, false);
    for (Card* c : f.hand->myDeck) EXPECT_FALSE(c->isEvidence) << cardToken(*c);
}

TEST(Hand, LayingOutAnEmptyHandDoesNothing) {
    HandFixture f;
    f.hand->addCard(nullptr, true);
    f.hand->reSort(1);
    EXPECT_EQ(f.hand->getNunCardDeck(), 0);
}

TEST(Hand, TheThreeSortOrders) {
    const std::vector<int> dealt{c7b, cKa, cAb1, cX, c3d, c7a, c2c};
    struct Row {
        int tipoOrder;
        std::vector<std::string> expected;
    };
    // Order 1 goes by value and then suit, order 2 by suit and then value, with the joker last in
    // both. Ab.1 is code 68 but sorts as an ace, so the pack does not push it behind the first
    // pack's cards.
    const Row rows[] = {
        {1, {"Ab.1", "2c", "3d", "7a", "7b", "Ka", "X"}},
        {2, {"7a", "Ka", "Ab.1", "7b", "2c", "3d", "X"}},
    };
    for (const Row& r : rows) {
        HandFixture f;
        f.fill(dealt);
        f.hand->reSort(r.tipoOrder);
        EXPECT_EQ(tokens(f.hand->myDeck), r.expected) << "tipoOrder " << r.tipoOrder;
        for (size_t i = 0; i < f.hand->myDeck.size(); ++i)
            EXPECT_NEAR(f.hand->myDeck[i]->myObj->localPosition.x, -2.0f + 1.5f * float(i), 1e-4f);
    }
    // by position: the cards wherever the person has put them
    for (int tipoOrder : {3, 0, 7}) {
        // 0 and 7 must give the same result as 3, the order by position.
        HandFixture f;
        f.fill({c7a, c2c, c3d, c9c});
        // Four cards at step 1.5 lie at -2, -0.5, 1 and 2.5. After the two moves the x values are
        // 9c -1, 2c -0.5, 3d 1 and 7a 4, which is the expected order.
        f.hand->myDeck[3]->myObj->localPosition.x = -1.0f;  // 9c between 7a and 2c
        f.hand->myDeck[0]->myObj->localPosition.x = 4.0f;   // 7a to the right of 3d
        f.hand->reSort(tipoOrder);
        EXPECT_EQ(tokens(f.hand->myDeck), (std::vector<std::string>{"9c", "2c", "3d", "7a"})) << tipoOrder;
    }
}

TEST(Hand, TwoCopiesOfACardSortFirstPackFirst) {
    for (int tipoOrder : {1, 2}) {
        HandFixture f;
        // The second pack's copy goes in first, so a sort that merely kept equal cards in their
        // order of arrival would fail here.
        f.fill({c5a1, c9c, c5a});
        f.hand->reSort(tipoOrder);
        EXPECT_EQ(tokens(f.hand->myDeck)[0], "5a");
        EXPECT_EQ(tokens(f.hand->myDeck)[1], "5a.1");
    }
}

TEST(Hand, RemovalByIdentityTakesTheCopyAsked) {
    HandFixture f;
    f.fill({c5a, c5a1, c9c});
    Card* stranger = f.makeCard(c5a1);  // same identity, another object
    // The match is by value, suit and pack, not by pointer: the hand loses its own 5a.1 and keeps
    // 5a.
    f.hand->removeCard(stranger);
    EXPECT_EQ(tokens(f.hand->myDeck), (std::vector<std::string>{"5a", "9c"}));
    f.hand->removeCard(f.makeCard(cKa));
    EXPECT_EQ(f.hand->getNunCardDeck(), 2) << "a card the hand does not hold changes nothing";
    // The list mixes a foreign 9c with the hand's own 5a; both count as a match and the hand ends
    // empty.
    f.hand->removeCardGio(std::vector<Card*>{f.makeCard(c9c), f.hand->myDeck[0]});
    EXPECT_EQ(f.hand->getNunCardDeck(), 0);
    EXPECT_FALSE(stranger->myObj->isDestroyed()) << "removing never destroys";
}

TEST(Hand, SelectedCardsComeOutInHandOrder) {
    HandFixture f;
    f.fill({c7a, c2c, c3d, c9c, cKa});
    EXPECT_TRUE(f.hand->getCardSel().empty());
    f.hand->removeCardSel();
    EXPECT_EQ(f.hand->getNunCardDeck(), 5) << "nothing selected, nothing removed";
    // Selected in the order Ka, 7a, 3d, to show that the answer follows the hand and not the order
    // of the taps.
    for (size_t i : {4u, 0u, 2u}) f.hand->myDeck[i]->setSelect();
    std::vector<Card*> sel = f.hand->getCardSel();
    EXPECT_EQ(tokens(sel), (std::vector<std::string>{"7a", "3d", "Ka"}));
    sel.clear();
    EXPECT_EQ(f.hand->getCardSel().size(), 3u) << "a fresh list each time";
    f.hand->removeCardSel();
    EXPECT_EQ(tokens(f.hand->myDeck), (std::vector<std::string>{"2c", "9c"}));
}

TEST(Hand, ResetDestroysItsCards) {
    HandFixture f;
    f.fill({c7a, c2c});
    // The pointers are copied first because the reset empties myDeck.
    std::vector<Card*> held = f.hand->myDeck;
    f.hand->resetDeck();
    EXPECT_EQ(f.hand->getNunCardDeck(), 0);
    for (Card* c : held) EXPECT_TRUE(c->myObj->isDestroyed());
}
