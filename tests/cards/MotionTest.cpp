/*
 * Runs cards through simulated time: glides and their sounds, taps, drags, and a long press on a
 * button. The tests step the clock with advance, in seconds, or frames, then read the card's
 * flags, place and sorting order. The glide tests work on a bare scene, while TapFixture opens a
 * two-player game, finishes the deal and sends presses and moves through the engine. Changes land
 * on frames, so the time checks leave a margin of a few frames on either side of the exact moment.
 */
#include <gtest/gtest.h>

#include "CardsFixture.hpp"
#include "card/MgrClick.hpp"

namespace {
constexpr double kFrame = CardsFixture::kFrame;
constexpr int c7a = 7;
}  // namespace

// 6.5 units at 13 units a second: half a second, then the task finishes within one poll.
TEST(Glide, TakesDistanceOverSpeedAndEndsExactlyAtItsEnd) {
    CardsFixture f;
    f.openBare();
    f.advance(1);  // past the application's first half second, when spins are undone at once
    Card* c = f.makeCard(c7a);
    c->positionCard(1, 2);
    // Any order other than 200 would do: it lets the last check see that the glide gives back the
    // order it found.
    c->setSortingOrder(23);
    c->moveCard(7.5f, 2, 0.45f, false);
    EXPECT_TRUE(c->isMoveOn());
    EXPECT_EQ(c->getSortingOrder(), 200);
    // Two frames before the end the card must be within its last half unit, which takes about 0.04
    // s at 13 units a second.
    f.advance(0.5 - 2 * kFrame);
    EXPECT_TRUE(c->isMoving);
    EXPECT_LT(c->myObj->localPosition.x, 7.5f);
    EXPECT_GT(c->myObj->localPosition.x, 7.0f);
    // Two frames complete the glide; the rest leaves time for the poll after which isMoveOn goes
    // off as well.
    f.advance(0.05 + 3 * kFrame);
    EXPECT_FALSE(c->isMoving);
    EXPECT_FALSE(c->isMoveOn());
    EXPECT_EQ(c->myObj->localPosition, (Vec3{7.5f, 2, -1}));
    EXPECT_EQ(c->getSortingOrder(), 23);
}

TEST(Glide, ZeroLengthEndsAtOnceAndStillSoundsAndJoinsTheHand) {
    CardsFixture f;
    f.openBare();
    DeckPl* hand = f.makeHand(-3, -4, 1);
    Card* c = f.makeCard(c7a, true, hand->gameObject());
    // The card already lies at the target, so there is no distance to cover.
    c->positionCard(0, -4);
    c->addCardDeck(0, -4, 3, false, hand);
    // One frame ends the motion itself, isMoving; isMoveOn and the joining of the hand may take
    // until the next poll.
    f.frames(1);
    EXPECT_FALSE(c->isMoving);
    f.advance(0.05);
    EXPECT_FALSE(c->isMoveOn());
    ASSERT_EQ(hand->getNunCardDeck(), 1);
    EXPECT_EQ(c->myObj->localPosition, (Vec3{-3, -4, -1})) << "laid out by the hand";
    EXPECT_EQ(f.audio.played.size(), 1u);
}

TEST(Glide, CardSoundOnceIntoAHandTwiceToAPlaceNoneWhenSoundIsOff) {
    struct Row {
        bool toHand;
        int audioState;
        size_t plays;
    };
    // Of the audioState values tried, only 1 sounds; 0 and 2 are silent.
    const Row rows[] = {{true, 1, 1}, {false, 1, 2}, {true, 0, 0}, {false, 2, 0}};
    for (const Row& r : rows) {
        CardsFixture f;
        f.openBare();
        f.prefs.setInt("audioState", r.audioState);
        DeckPl* hand = f.makeHand(0, 0, 1);
        Card* c = f.makeCard(c7a, true, hand->gameObject());
        c->positionCard(0, 0);
        if (r.toHand) c->addCardDeck(1, 0, 3, false, hand);
        else c->moveCard(1, 0, 0.45f, false);
        f.advance(0.3);
        EXPECT_EQ(f.audio.played.size(), r.plays) << r.toHand << " " << r.audioState;
        for (auto& [clip, volume] : f.audio.played) {
            EXPECT_EQ(clip, "card");
            EXPECT_EQ(volume, 1.0f);
        }
    }
}

TEST(Glide, ADealtCardTwirlsFiveDegreesAFrameAndArrivesUnturned) {
    CardsFixture f;
    f.openBare();
    // Without this second the spin would be undone at once and the 45 degrees below would never be
    // seen.
    f.advance(1);
    DeckPl* west = f.makeHand(-9.7f, 4.3f, 2);
    Card* c = f.makeCard(c7a, false, west->gameObject());
    c->positionCard(0.09f, 0);
    // A start other than 0 shows that the twirl is taken back and not just set to zero: 30 + 3 * 5
    // = 45 under way, 30 again on arrival, then 90 more for the column.
    c->myObj->localRotation = 30;
    // The task is started directly below, so the test sets this flag itself.
    c->isMove = true;
    f.scene().startTask(c->myObj, c->moveCardCoreNew(0.09f, 0, -9.7f, 0, 1, true, west));
    f.frames(3);
    EXPECT_FLOAT_EQ(c->myObj->localRotation, 45);
    f.advance(1.0);
    ASSERT_EQ(west->getNunCardDeck(), 1);
    EXPECT_FLOAT_EQ(c->myObj->localRotation, 30 + 90) << "unturned, then laid across the west column";
}

// The person's hand on a bare table, with a manager whose current seat the test sets.
struct TapFixture : CardsFixture {
    MgrGame& m;
    DeckPl* hand;
    std::vector<Card*> cards;
    TapFixture() : CardsFixture(1920, 1080), m(openGame(2)) {
        finishDeal();
        hand = m.players[0]->myDeck;
        // A copy of the order after the deal: tests pick cards by their first place even after the
        // hand has been re-sorted.
        cards = hand->myDeck;
    }
    void press(Card* c) { engine->press(*c->myObj); }
    void release(Card* c) { engine->release(*c->myObj); }
};

TEST(Tap, ReleasedBeforeTheHoldItSelects0_3SecondsAfterThePress) {
    TapFixture f;
    ASSERT_EQ(f.m.idxCurrPl, 0);
    Card* c = f.cards[2];
    const float y = c->myObj->localPosition.y;
    f.press(c);
    f.advance(0.1);
    f.release(c);
    // This stops two frames short of 0.3 s, counted from the press and not from the release; the
    // next three frames go one past it.
    f.advance(0.3 - 0.1 - 2 * kFrame);
    EXPECT_FALSE(c->isSelect()) << "not before 0.3 s";
    f.advance(3 * kFrame);
    EXPECT_TRUE(c->isSelect());
    EXPECT_FALSE(c->isDrag);
    EXPECT_FLOAT_EQ(c->myObj->localPosition.y, y + 0.5f);
    // a second tap lowers it
    f.press(c);
    f.frames(2);
    f.release(c);
    f.advance(0.35);
    EXPECT_FALSE(c->isSelect());
    EXPECT_FLOAT_EQ(c->myObj->localPosition.y, y);
}

TEST(Tap, HeldItDragsAndSelectsNothing) {
    TapFixture f;
    Card* c = f.cards[4];
    f.press(c);
    // The card is still pressed when its 0.3 s run out, which makes this a drag and not a tap.
    f.advance(0.4);
    EXPECT_TRUE(c->isDrag);
    EXPECT_EQ(c->getSortingOrder(), Card::IDX_DRAG);
    EXPECT_FALSE(c->isSelect());
    f.engine->moveTo({1.0f, -1.0f});
    f.frames(1);
    EXPECT_NEAR(c->myObj->worldPosition().x, 1.0f, 0.02f);
    EXPECT_NEAR(c->myObj->worldPosition().y, -1.0f, 0.02f);
}

TEST(Tap, IgnoredWhileItIsNobodysOrAComputersTurn) {
    // -1 is nobody's turn; in a two-player game the computer sits in seat 2.
    for (int seat : {-1, 2}) {
        TapFixture f;
        f.m.idxCurrPl = seat;
        Card* c = f.cards[1];
        f.press(c);
        f.frames(2);
        f.release(c);
        f.advance(0.4);
        EXPECT_FALSE(c->isSelect()) << seat;
    }
}

TEST(Tap, TwoQuickPressesTheFirstTimerStartsTheDragWhileTheSecondIsHeld) {
    TapFixture f;
    Card* c = f.cards[0];
    f.press(c);
    f.advance(0.05);
    f.release(c);
    f.advance(0.05);
    f.press(c);
    // The second press is only about 0.2 s old here. The first timer finds the card pressed and
    // starts the drag, without regard to which press is holding it.
    f.advance(0.2 + 2 * kFrame);  // the first press's 0.3 s are over
    EXPECT_TRUE(c->isDrag);
    EXPECT_FALSE(c->isSelect());
}

TEST(Drag, TheDropPutsTheCardWhereItWasLetGoAndStoresOrderByPosition) {
    TapFixture f;
    ASSERT_EQ(f.prefs.getInt("tipoOrder"), 2);
    Card* moved = f.cards[0];
    std::vector<Card*> others(f.cards.begin() + 1, f.cards.end());
    // between the third and the fourth of the other cards
    const float x = (others[2]->xPosition() + others[3]->xPosition()) / 2;
    f.press(moved);
    f.advance(0.4);
    // The drop is above the row on purpose: x decides the new place, and the re-layout brings y
    // back to -4.3.
    f.engine->moveTo({x, -3.0f});
    f.frames(2);
    f.engine->releaseAt({x, -3.0f});
    f.frames(1);
    EXPECT_FALSE(moved->isDrag);
    // The drop turns order 2 into 3, by position; otherwise the next re-sort would undo what the
    // person arranged.
    EXPECT_EQ(f.prefs.getInt("tipoOrder"), 3);
    std::vector<Card*> expected = others;
    expected.insert(expected.begin() + 3, moved);
    EXPECT_EQ(f.hand->myDeck, expected);
    for (size_t i = 0; i < expected.size(); ++i) {
        // Thirteen cards on a 1920-pixel screen lie 1.4 apart, from -8.5 to 8.3.
        EXPECT_NEAR(expected[i]->myObj->localPosition.x, -8.5f + 1.4f * float(i), 1e-4f);
        EXPECT_EQ(expected[i]->myObj->localPosition.y, -4.3f);
        EXPECT_EQ(expected[i]->getSortingOrder(), 20 + int(i));
    }
}

TEST(Drag, WorksWhateverTheTurnAndTheHandRemembersTheOrder) {
    TapFixture f;
    // In this seat's turn a tap would be ignored, but dragging must still work.
    f.m.idxCurrPl = 2;
    Card* moved = f.cards[12];
    f.press(moved);
    f.advance(0.4);
    f.engine->moveTo({-20.0f, -4.3f});  // past the left end of the row
    f.frames(2);
    f.engine->releaseAt({-20.0f, -4.3f});
    f.frames(1);
    EXPECT_EQ(f.hand->myDeck.front(), moved);
    // the next re-sort goes by position again and keeps what the person made
    const std::vector<Card*> made = f.hand->myDeck;
    f.m.players[0]->reSortDeck();
    EXPECT_EQ(f.hand->myDeck, made);
}

TEST(LongPress, MgrClickFlagsAPressHeldForTheDragTime) {
    struct Row {
        double hold;
        bool leave;
        bool flagged;
    };
    // 0.1 s is shorter than the 0.3 s hold and 0.35 s is longer; in the last row the pointer
    // leaves the button early, so the long hold does not count.
    const Row rows[] = {{0.1, false, false}, {0.35, false, true}, {0.35, true, false}};
    for (const Row& r : rows) {
        CardsFixture f;
        f.openBare();
        GameObject* b = f.scene().create("btn");
        b->ui = UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}};
        b->pressable = true;
        MgrClick* m = b->addComponent<MgrClick>();
        f.engine->press(*b);
        f.frames(1);
        if (r.leave) f.engine->moveTo({50, 50});
        f.advance(r.hold);
        EXPECT_EQ(m->excDrag, r.flagged) << r.hold << " " << r.leave;
        f.engine->release(*b);
        f.frames(1);
        EXPECT_FALSE(m->excDrag);
        EXPECT_FALSE(m->onDrag);
    }
}
