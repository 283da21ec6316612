/*
 * Checks the numbering of the 108 cards, the shuffle, the points that dealt cards fly to, and the
 * stock. The first tests call plain functions, and StockFixture then builds a single DeckCard with
 * four backs and a count text. The stock tests follow its life: initMano fills it, startMano moves
 * it to its place in the game, getDeckPl and getNextCard take codes from it, and resetMano puts it
 * away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <set>

#include "CardsFixture.hpp"
#include "card/CardToken.hpp"
#include "deck/DeckCard.hpp"

namespace {

std::string tokenOf(int code) {
    return cardToken(UtilGame::getRealValCard(code), UtilGame::getSemeCard(code), UtilGame::getDorsoCard(code));
}

}  // namespace

// Each code names one card and back again; within a pack the codes run ace to king through the suits,
// then the two jokers, and the second pack repeats the first.
TEST(CardCode, CodesAndCardsRoundTripInPackOrder) {
    for (int code = 1; code <= UtilGame::NUM_CARDS; ++code) {
        SCOPED_TRACE(code);
        const int v = UtilGame::getRealValCard(code), s = UtilGame::getSemeCard(code), d = UtilGame::getDorsoCard(code);
        EXPECT_EQ(UtilGame::getCodeCard(v, s, d), code);
        EXPECT_EQ(d, code > 54 ? 1 : 0);
        // Code 105 gives 105 - 54 = 51, and 51 = 3 * 13 + 12, the queen of the fourth suit: Qd.1.
        const int inPack = code - 54 * d;
        // 53 and 54 are the pack's jokers, with suits 5 and 6. Kings, at multiples of 13, skip the
        // neighbour check because the next code starts another suit or is a joker.
        if (inPack > 52) {
            EXPECT_EQ(v, Card::VAL_JOLLY);
            EXPECT_EQ(s, inPack == 53 ? 5 : 6);
        } else if (inPack % 13 != 0) {
            // the next code is the next value of the same suit
            EXPECT_EQ(UtilGame::getRealValCard(code + 1), v + 1);
            EXPECT_EQ(UtilGame::getSemeCard(code + 1), s);
        }
    }
    // Not cards: value 0, a joker's value with suit 0 or 4, an ace of suit 4, and a third pack.
    for (auto [v, s, d] : {std::array{0, 0, 0}, {14, 0, 0}, {14, 4, 0}, {1, 4, 0}, {1, 0, 2}})
        EXPECT_EQ(UtilGame::getCodeCard(v, s, d), -1) << v << " " << s << " " << d;
}

TEST(CardCode, TheTokensOfTheDumpNameTheRightCodes) {
    const std::pair<int, const char*> rows[] = {{7, "7a"}, {105, "Qd.1"}, {53, "X"}, {108, "X6.1"}, {54, "X6"}};
    for (auto [code, token] : rows) EXPECT_EQ(tokenOf(code), token) << code;
}

TEST(CardCode, The108CodesNameThe108CardsOnceEach) {
    std::set<std::string> expected;
    for (int d = 0; d <= 1; ++d) {
        for (int s = 0; s <= 3; ++s)
            for (int v = 1; v <= 13; ++v) expected.insert(cardToken(v, s, d));
        expected.insert(cardToken(14, 5, d));
        expected.insert(cardToken(14, 6, d));
    }
    // 2 * (4 * 13 + 2) = 108. A set drops duplicates, so the size also proves that no two cards
    // share a token.
    ASSERT_EQ(expected.size(), 108u);
    std::set<std::string> got;
    for (int code = 1; code <= 108; ++code) got.insert(tokenOf(code));
    EXPECT_EQ(got, expected);
}

TEST(Shuffle, IsAPermutationOfTheCodes) {
    std::vector<int> all(108);
    std::iota(all.begin(), all.end(), 1);
    for (std::uint64_t seed : {1u, 2u, 42u, 2024u}) {
        Random r(seed);
        std::vector<int> d = shuffledCodes(r);
        // Once sorted, a missing or repeated code would show as a difference from 1 to 108.
        std::sort(d.begin(), d.end());
        EXPECT_EQ(d, all) << "seed " << seed;
    }
}

TEST(Shuffle, EveryCodeCanComeFirstAndLast) {
    Random r(9);
    std::set<int> first, last;
    // With an even shuffle, the chance that a given code never comes first in 3000 tries is
    // (107/108)^3000, below one in a hundred billion. The fixed seed makes the outcome the same on
    // each run.
    for (int i = 0; i < 3000; ++i) {
        std::vector<int> d = shuffledCodes(r);
        first.insert(d.front());
        last.insert(d.back());
    }
    EXPECT_EQ(first.size(), 108u);
    EXPECT_EQ(last.size(), 108u);
}

TEST(Shuffle, OneSeedOneOrder) {
    // Separate generators, because each shuffle moves its generator on: a second shuffle from a
    // would not start from the seed.
    Random a(5), b(5), c(6);
    const std::vector<int> da = shuffledCodes(a);
    EXPECT_EQ(shuffledCodes(b), da);
    EXPECT_NE(shuffledCodes(c), da);
}

TEST(EndPoints, SouthAndNorthFlyToTheRowsMiddleWestAndEastToTheColumnsMiddle) {
    const float xO = -9.7f, xE = 9.6f, yS = -4.3f, yN = 5.3f;
    struct Row {
        int owner, numeroPl;
        float x, y;
    };
    const Row rows[] = {
        {0, 2, 0, yS}, {1, 2, 0, yN}, {2, 2, 0, yN},  // with two players owner 1 is seat 2
        {0, 4, 0, yS}, {1, 4, xO, 0}, {2, 4, 0, yN}, {3, 4, xE, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(UtilGame::getXEnd4Pl(r.owner, r.numeroPl, xO, xE), r.x) << r.owner << "/" << r.numeroPl;
        EXPECT_EQ(UtilGame::getYEnd4Pl(r.owner, r.numeroPl, yS, yN), r.y) << r.owner << "/" << r.numeroPl;
    }
}

// A stock on its own, with four distinct backs and a count text.
struct StockFixture : CardsFixture {
    DeckCard* stock = nullptr;
    GameObject* countText = nullptr;
    StockFixture() {
        openBare();
        GameObject* o = scene().create("DeckCard");
        stock = o->addComponent<DeckCard>();
        stock->myObj = o;
        // The backs go by colour and then by pack, so the index is 2 * colour + pack: colour 1
        // with code 100, from the second pack, is 3.
        stock->deck = {assets.load("Png/retro_0", 0), assets.load("Png/retro_0", 1), assets.load("Png/retro_1", 0),
                       assets.load("Png/retro_1", 1)};
        countText = scene().create("txtCount");
        countText->ui = UiRect{};
        countText->text = UiText{};
        stock->setTextCount(countText);
        stock->initDeckCard(nullptr);
    }
};

TEST(Stock, DealMatrixTakesTheCodesAsIfDealtOneAtATime) {
    StockFixture f;
    f.stock->initMano();
    // Copied first, because getDeckPl takes the dealt codes out of the stock.
    const std::vector<int> before = f.stock->cardDeck;
    // The first index is the seat, the second the round: seat 2's fourth card is m[2][3], which is
    // before[3 * 4 + 2] = before[14].
    const auto m = f.stock->getDeckPl(4, 13);
    for (int i = 0; i < 13; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(m[j][i], before[size_t(i * 4 + j)]) << j << "," << i;
    EXPECT_EQ(f.stock->count(), 108 - 52);
    EXPECT_EQ(f.countText->text->text, "") << "taking the deal does not show the count";
}

TEST(Stock, TheLastCardShowsZeroAndKeepsThePictureThenTheStockAnswersMinusOne) {
    StockFixture f;
    f.stock->initMano();
    // A stock of two cards from different packs, so that the back has to change with the card on
    // top.
    f.stock->cardDeck = {60, 3};
    EXPECT_EQ(f.stock->getNextCard(true), 60);
    EXPECT_EQ(f.countText->text->text, "1");
    // The picture belongs to the card now on top, not to code 60, which was just taken. After the
    // last card there is no next one, and the picture stays.
    EXPECT_EQ(f.stock->myObj->sprite, f.stock->deck[0]) << "the first pack's back of code 3";
    EXPECT_EQ(f.stock->getNextCard(true), 3);
    EXPECT_EQ(f.countText->text->text, "0");
    EXPECT_EQ(f.stock->myObj->sprite, f.stock->deck[0]);
    EXPECT_EQ(f.stock->getNextCard(true), -1);
    EXPECT_EQ(f.countText->text->text, "0");
}

TEST(Stock, BackFollowsThePackAndOnlyColourOneSelectsTheSecondColour) {
    struct Row {
        int colour, code;
        size_t back;
    };
    // 54 and 55 are the two sides of the border between the packs. Colours 7 and -1 fall back to
    // the first pair of backs.
    const Row rows[] = {{0, 10, 0}, {0, 54, 0}, {0, 55, 1}, {1, 10, 2}, {1, 100, 3}, {7, 100, 1}, {-1, 1, 0}};
    StockFixture f;
    for (const Row& r : rows) {
        f.prefs.setInt("selectedCardsColor", r.colour);
        f.stock->displayDorso(r.code);
        EXPECT_EQ(f.stock->myObj->sprite, f.stock->deck[r.back]) << "colour " << r.colour << " code " << r.code;
    }
}

TEST(Stock, PlaceAndSortingOrderThroughAGame) {
    StockFixture f;
    // The order is 9 until the first startMano, which sets -47.
    EXPECT_EQ(f.stock->myObj->sortingOrder, 9);
    f.stock->initMano();
    EXPECT_EQ(f.stock->myObj->localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(f.stock->valFirstCard, f.stock->cardDeck.front());
    f.stock->startMano();
    EXPECT_EQ(f.stock->myObj->localPosition, (Vec3{f.stock->xDeckGame, f.stock->yDeckGame, 0}));
    EXPECT_EQ(f.stock->myObj->sortingOrder, -47);
    EXPECT_EQ(f.countText->text->text, "108");
    f.stock->resetMano();
    // Between games the stock is parked far off at x = 9000 and its count is blank; the next
    // initMano is run from that state.
    EXPECT_EQ(f.stock->myObj->localPosition, (Vec3{9000, 0, 0}));
    EXPECT_EQ(f.countText->text->text, "");
    f.stock->initMano();
    EXPECT_EQ(f.stock->myObj->sortingOrder, -47) << "only a new stock goes back to 9";
}
