/*
 * Checks what a single card shows and remembers outside a game: the picture it takes as face,
 * joker or back, how it lifts, lights up and marks a joker's suit, and what a freeze keeps. Cards
 * come from makeCard in a bare scene with no game manager, so the per-frame consistency check
 * returns at once. Preferences must be set before the call that picks a picture, and the end of a
 * glide is checked after the virtual clock has run past it.
 */
#include <gtest/gtest.h>

#include "CardsFixture.hpp"

namespace {
// A code counts through a pack of 54: 13 times the suit plus the value, then the jokers 53 and 54;
// the second pack adds 54. So cQd1 is 54 + 39 + 12 = 105, value 12 of suit 3 with back 1.
constexpr int cQd1 = 54 + 39 + 12, cX = 53, cX6 = 54, cX1 = 107, c7a = 7, c9c1 = 54 + 26 + 9;
}  // namespace

TEST(CardLook, FacesJokersAndBacksComeFromTheirSheets) {
    struct Row {
        int code;
        bool faceUp;
        const char* cardSize;
        int colour;
        const char* path;
        int index;
        const char* name;
    };
    // A face's index is its code within the pack less one, as 39 + 12 - 1 = 50. A joker's sheet
    // follows the colour setting and its index the suit, 5 giving 0 and 6 giving 1, whichever pack
    // it is from. A back's index is its pack.
    const Row rows[] = {
        {cQd1, true, "cards_big", 0, "Png/cards_big", 12 + 39 - 1, "C12_3_1"},
        {c7a, true, "cards", 0, "Png/cards", 6, "C7_0_0"},
        {cX, true, "cards", 0, "Png/jolly_0", 0, "C14_5_0"},
        {cX6, true, "cards", 1, "Png/jolly_1", 1, "C14_6_0"},
        {cX1, true, "cards_big", 1, "Png/jolly_1", 0, "C14_5_1"},
        {c9c1, false, "cards", 0, "Png/retro_0", 1, "C9_2_1"},
        {c7a, false, "cards", 1, "Png/retro_1", 0, "C7_0_0"},
    };
    for (const Row& r : rows) {
        CardsFixture f(2560, 1440);  // a window where the normal faces' index reads
        f.openBare();
        f.prefs.setString("cardSize", r.cardSize);
        f.prefs.setInt("selectedCardsColor", r.colour);
        Card* c = f.makeCard(r.code, r.faceUp);
        EXPECT_EQ(c->myObj->sprite->path, r.path) << r.name;
        EXPECT_EQ(c->myObj->sprite->index, r.index) << r.name;
        EXPECT_EQ(c->myObj->name, r.name);
        EXPECT_EQ(c->cardTx, c->myObj->sprite);
        EXPECT_EQ(c->myObj->localPosition, (Vec3{0, 5000, 0})) << "parked until placed";
    }
}

TEST(CardLook, TurningFaceUpLaterKeepsTheCreationFlagAndUsesTheSettingsOfThatMoment) {
    CardsFixture f;
    f.openBare();
    Card* joker = f.makeCard(cX6, false);
    Card* seven = f.makeCard(c7a, false);
    f.prefs.setInt("selectedCardsColor", 1);
    // A changed setting reaches a card at its next setVisible, even one that leaves it face down,
    // as the seven's last call shows. isVisible keeps the value given at creation, so showsFace is
    // the one to ask about the side now up.
    EXPECT_EQ(seven->myObj->sprite->path, "Png/retro_0") << "a back already shown keeps its colour";
    joker->setVisible(true);
    EXPECT_EQ(joker->myObj->sprite->path, "Png/jolly_1");
    EXPECT_EQ(joker->myObj->sprite->index, 1);
    EXPECT_FALSE(joker->isVisible());
    EXPECT_TRUE(joker->showsFace());
    seven->setVisible(false);
    EXPECT_EQ(seven->myObj->sprite->path, "Png/retro_1");
}

TEST(CardLook, SelectionLiftsTowardTheTableCentre) {
    struct Row {
        int orient;
        float dx, dy;
    };
    // Orientations 1 to 4 lift by half a unit up, right, down and left; -1 belongs to no seat and
    // stays put. setSelect is a toggle, so the second call must bring back the exact starting
    // place.
    const Row rows[] = {{1, 0, 0.5f}, {2, 0.5f, 0}, {3, 0, -0.5f}, {4, -0.5f, 0}, {-1, 0, 0}};
    for (const Row& r : rows) {
        CardsFixture f;
        f.openBare();
        Card* c = f.makeCard(c7a);
        c->orientamento = r.orient;
        c->positionCard(2, 3);
        c->setSelect();
        EXPECT_TRUE(c->isSelect());
        EXPECT_NEAR(c->myObj->localPosition.x, 2 + r.dx, 1e-6f) << r.orient;
        EXPECT_NEAR(c->myObj->localPosition.y, 3 + r.dy, 1e-6f) << r.orient;
        c->setSelect();
        EXPECT_FALSE(c->isSelect());
        EXPECT_EQ(c->myObj->localPosition, (Vec3{2, 3, -1})) << r.orient;
    }
}

TEST(CardLook, HighlightLiesOnTheCardOneOrderAbove) {
    CardsFixture f;
    f.openBare();
    Card* c = f.makeCard(c7a);
    c->setSortingOrder(31);
    // The highlight is a child object of the card, so it shares the card's place and needs its own
    // order, 31 + 1 = 32, to be drawn over the face.
    c->setEvidence(true);
    EXPECT_EQ(c->myBck->sprite, c->bckEvi);
    EXPECT_EQ(c->myBck->sortingOrder, 32);
    EXPECT_EQ(c->myBck->color, (Color{1, 1, 1, 0.4f}));
    EXPECT_EQ(c->myBck->worldPosition().xy(), c->myObj->worldPosition().xy());
    c->setEvidence(false);
    EXPECT_FALSE(c->myBck->sprite);
}

TEST(CardRecords, FreezeTouchesOnlyJokersAndAces) {
    CardsFixture f;
    f.openBare();
    Card* seven = f.makeCard(c7a);
    seven->setValoreOrd(8, 0);
    seven->setValoreOrdFreez();
    // The order value 8 was set, yet the frozen one still reads -1, its unset state: for an
    // ordinary card the freeze is a call without effect.
    EXPECT_EQ(seven->getValoreOrdFreez(), -1);
    EXPECT_FALSE(seven->isJollyUse());

    Card* joker = f.makeCard(cX);
    EXPECT_EQ(joker->getMyValoreOrd(), 14);
    EXPECT_EQ(joker->getMyValoreOrdFreez(), 14);
    // An unplaced joker counts as 14. Once it stands for a 9, the freeze copies both value and
    // suit, here the unset suit -1, and the set flag reads false afterwards.
    joker->setValoreOrd(9, -1);
    joker->setIsJollyTris(true);
    joker->setValoreOrdFreez();
    EXPECT_EQ(joker->getValoreOrdFreez(), 9);
    EXPECT_EQ(joker->mySemeOrderFreez, -1);
    EXPECT_FALSE(joker->isJollyTris);
    EXPECT_TRUE(joker->isJollyUse());
}

TEST(CardLook, ASetsJokerShowsItsSuitWhenAGlideEndsAndHidesItWhileGliding) {
    CardsFixture f;
    f.openBare();
    f.advance(1);
    Card* joker = f.makeCard(cX);
    joker->setValoreOrd(7, 2);
    joker->setIsJollyTris(true);
    joker->positionCard(0, 0);
    joker->moveCard(1.3f, 0, 0.45f, false);  // 0.1 s
    f.advance(0.2);
    GameObject* marker = joker->myObjSeme;
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->name, "S_Png/cuori");
    EXPECT_EQ(marker->parent(), joker->myObj);
    EXPECT_EQ(marker->sortingOrder, joker->orderC + 1);
    // in the card's top right corner, beside the "JOLLY" label (tests/windows checks the label is clear)
    EXPECT_NEAR(marker->worldPosition().x, 1.3f + 0.45f, 1e-5f);
    // The card is 1.34 by 1.84 units, so its corner lies 0.67 and 0.92 from the centre; offsets of
    // 0.45 and 0.68 keep the marker inside it.
    EXPECT_NEAR(marker->worldPosition().y, 0.68f, 1e-5f);

    joker->moveCard(0, 0, 0.45f, false);
    // The marker goes as soon as the new glide starts, before any frame runs, and the joker's
    // pointer is cleared with it. The old pointer must not be reused: arrival makes a new object.
    EXPECT_TRUE(marker->isDestroyed());
    EXPECT_FALSE(joker->myObjSeme);
    f.advance(0.2);
    ASSERT_TRUE(joker->myObjSeme);
    EXPECT_NEAR(joker->myObjSeme->worldPosition().y, 0.68f, 1e-5f);

    // a second show while one is there makes no second marker; removeMe takes both away
    int markers = 0;
    f.scene().forEachLive([&](GameObject& o) { markers += o.name.starts_with("S_"); });
    EXPECT_EQ(markers, 1);
    GameObject* shown = joker->myObjSeme;
    joker->removeMe();
    EXPECT_TRUE(shown->isDestroyed());
    EXPECT_TRUE(joker->myObj->isDestroyed());
}

TEST(CardLook, NoMarkerWhileTheSetsSuitIsNotChosen) {
    // Suit 5 is the joker's own suit and -1 is none; neither names one of the four suits, so the
    // glide ends without a marker.
    for (int suit : {5, -1}) {
        CardsFixture f;
        f.openBare();
        Card* joker = f.makeCard(cX);
        joker->setValoreOrd(7, suit);
        joker->setIsJollyTris(true);
        joker->positionCard(0, 0);
        joker->moveCard(0.5f, 0, 0.45f, false);
        f.advance(0.2);
        EXPECT_FALSE(joker->myObjSeme) << suit;
    }
}
