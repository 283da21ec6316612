// The moves as functions of a position: what each refuses and why, and what an accepted one does.

#include "PlayFixture.hpp"

using namespace playtest;
using play::MoveKind;
using play::Refusal;

namespace {

// One row of the refusal table: hand, table, pile and the two flags build the position through
// position(), move is what is tried on it, and why is the single answer accepted.
struct RefusalCase {
    const char* name;
    std::string hand;
    std::vector<std::string> table;
    std::string pile;
    bool opened, drawn;
    play::Move move;
    Refusal why;
};

}  // namespace

TEST(Moves, EachRefusalLeavesThePositionAsItWas) {
    // Where a refusal other than KeepOneToThrow is meant, the hand holds a spare card, so that
    // rule cannot answer first: the three sevens laid before the draw still leave the 9d. The
    // opening row adds up to 4+3+2+9+9+9 = 36, short of 40. The long run already has 13 cards,
    // twelve naturals and a joker, so the king would be a 14th.
    const std::vector<RefusalCase> cases = {
        {"a second draw", "2a 5b 9c", {}, "Kd", false, true, move(MoveKind::Draw), Refusal::AlreadyDrawn},
        {"the pile before the opening", "2a 5b 9c", {}, "Kd", false, false, move(MoveKind::Take), Refusal::NotOpened},
        {"the pile after the draw", "2a 5b 9c", {}, "Kd", true, true, move(MoveKind::Take), Refusal::AlreadyDrawn},
        {"an empty pile", "2a 5b 9c", {}, "", true, false, move(MoveKind::Take), Refusal::EmptyPile},
        {"a throw before the draw", "2a 5b 9c", {}, "Kd", true, false, move(MoveKind::Throw, "2a"), Refusal::NotDrawn},
        {"a throw of a card not held", "2a 5b 9c", {}, "Kd", true, true, move(MoveKind::Throw, "3a"), Refusal::NotInHand},
        {"melds before the draw", "7a 7b 7c 9d", {}, "Kd", false, false, move(MoveKind::Lay, "7a 7b 7c"), Refusal::NotDrawn},
        {"two cards", "7a 7b 7c 9d", {}, "Kd", true, true, move(MoveKind::Lay, "7a 7b"), Refusal::InvalidPlay},
        {"no card left to throw", "7a 7b 7c", {}, "Kd", true, true, move(MoveKind::Lay, "7a 7b 7c"), Refusal::KeepOneToThrow},
        {"an opening of 36", "4d 3d 2d 9a 9b 9c 2a", {}, "Kc", false, true, move(MoveKind::Lay, "4d 3d 2d 9a 9b 9c"),
         Refusal::InvalidPlay},
        {"two jokers in one meld", "5a X X.1 2b", {}, "Kd", true, true, move(MoveKind::Lay, "5a X X.1"), Refusal::InvalidPlay},
        {"no meld", "5a 6b 9c 2b", {}, "Kd", true, true, move(MoveKind::Lay, "5a 6b 9c"), Refusal::InvalidPlay},
        {"a lay-off before the opening", "8a 2b", {"5a 6a 7a"}, "Kd", false, true, move(MoveKind::LayOff, "8a", 0),
         Refusal::NotOpened},
        {"a lay-off of the last card", "8a", {"5a 6a 7a"}, "Kd", true, true, move(MoveKind::LayOff, "8a", 0),
         Refusal::KeepOneToThrow},
        {"a lay-off that fits nowhere", "9a 2b", {"5a 6a 7a"}, "Kd", true, true, move(MoveKind::LayOff, "9a", 0),
         Refusal::InvalidLayOff},
        {"a lay-off past 13 cards", "Ka 2b", {"Aa 2a 3a 4a 5a 6a 7a 8a 9a 10a Ja Qa X"}, "Kd", true, true,
         move(MoveKind::LayOff, "Ka", 0), Refusal::InvalidLayOff},
        {"a column that is not there", "8a 2b", {"5a 6a 7a"}, "Kd", true, true, move(MoveKind::LayOff, "8a", 3),
         Refusal::NoColumn},
        {"a card that frees no joker", "9c 2b", {"5c 6c X"}, "Kd", true, true, move(MoveKind::Exchange, "9c", 0),
         Refusal::NoJoker},
        {"an exchange before the opening", "7c 2b", {"5c 6c X"}, "Kd", false, true, move(MoveKind::Exchange, "7c", 0),
         Refusal::NotOpened},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        play::Position p = position(4, 1, c.hand, c.table, c.pile, c.opened, c.drawn);
        // apply changes the position it is given, so the copy has to be taken before the call for
        // the last check to mean anything.
        const play::Position before = p;
        const play::Result r = play::apply(p, c.move);
        // Comparing names rather than enum values makes a failure readable; the std::string makes
        // it a comparison of text, not of pointers.
        EXPECT_EQ(play::refusalName(r.refusal), std::string(play::refusalName(c.why)));
        EXPECT_EQ(p, before);
    }
}

TEST(Moves, NobodysTurnRefusesEverything) {
    play::Position p = position(2, 0, "2a 5b", {}, "Kd");
    // The same state a finished game is left in: over, with no seat on turn. The 2a thrown below
    // is really in the hand, so the refusal cannot be put down to a missing card.
    p.over = true;
    p.current = -1;
    for (MoveKind k : {MoveKind::Draw, MoveKind::Take, MoveKind::Throw})
        EXPECT_EQ(play::apply(p, move(k, k == MoveKind::Throw ? "2a" : "")).refusal, Refusal::NoTurn);
}

TEST(Moves, TheOpeningAtFortyAndItsColumns) {
    // The set is worth 21 and the run 27, 48 together, which passes 40; neither would reach it
    // alone. The Kb stays behind as the card to throw.
    play::Position p = position(2, 0, "7a 7b 7c 8d 9d 10d Kb", {}, "Kd", false, true);
    ASSERT_TRUE(play::apply(p, move(MoveKind::Lay, "7a 7b 7c 8d 9d 10d")).ok());
    EXPECT_TRUE(p.seats[0].opened);
    // One Lay of six cards is split into two columns. This must stop the test on failure, since
    // both columns are indexed next.
    ASSERT_EQ(p.table.size(), 2u);
    EXPECT_EQ(tokens(p.table[0]) + " / " + tokens(p.table[1]), "7c 7b 7a / 10d 9d 8d");
    EXPECT_EQ(tokens(p.seats[0].hand), "Kb");
    EXPECT_EQ(play::checkPosition(p), "");
}

TEST(Moves, ADrawThenAThrowPassesTheTurnOn) {
    play::Position p = position(4, 3, "2a 5b", {}, "Kd", false, false);
    // The front of the stock is its top. It is read before the draw, which takes that card away
    // and puts it at the back of the hand.
    const int top = p.stock.front();
    ASSERT_TRUE(play::apply(p, move(MoveKind::Draw)).ok());
    EXPECT_EQ(play::codeOf(p.seats[3].hand.back()), top);
    ASSERT_TRUE(play::apply(p, move(MoveKind::Throw, "5b")).ok());
    // Seat 3 is the last of four, so the turn wraps round to seat 0.
    EXPECT_EQ(p.current, 0);
    EXPECT_EQ(p.personTurns, 1);
    EXPECT_EQ(cardToken(p.pile.back()), "5b");
    // The next seat has to start undrawn, or its own draw would be refused as AlreadyDrawn.
    EXPECT_FALSE(p.seats[0].drawn);
}

TEST(Moves, TheLastCardThrownWins) {
    play::Position p = position(2, 2, "8a 5b", {"5a 6a 7a"}, "Kd", true, true);
    // Laying off the 8a leaves exactly one card, the least a lay-off may leave; throwing that one
    // empties the hand and closes the game.
    ASSERT_TRUE(play::apply(p, move(MoveKind::LayOff, "8a", 0)).ok());
    EXPECT_EQ(tokens(p.table[0]), "8a 7a 6a 5a");
    ASSERT_TRUE(play::apply(p, move(MoveKind::Throw, "5b")).ok());
    EXPECT_TRUE(p.over);
    EXPECT_EQ(p.winner, 2);
    EXPECT_EQ(p.current, -1);
    EXPECT_EQ(play::checkPosition(p), "");
}

TEST(Moves, AnEmptyStockEndsTheGameWithNoWinner) {
    play::Position p = position(2, 0, "2a 5b", {}, "Kd", true, false);
    // The stock is moved onto the pile, not just dropped, so the position still holds those cards
    // when checkPosition looks at it.
    for (int c : p.stock) p.pile.push_back(play::recordOf(c));
    p.stock.clear();
    // A draw from an empty stock is an accepted move, not a refusal: it ends the game, and winner
    // -1 says that no seat closed.
    ASSERT_TRUE(play::apply(p, move(MoveKind::Draw)).ok());
    EXPECT_TRUE(p.over);
    EXPECT_EQ(p.winner, -1);
    EXPECT_EQ(play::checkPosition(p), "");
}

TEST(Moves, TheCardTakenFromThePileCannotGoStraightBack) {
    play::Position p = position(4, 1, "2a 5b 9c", {}, "Kd", true, false);
    ASSERT_TRUE(play::apply(p, move(MoveKind::Take)).ok());
    EXPECT_EQ(play::apply(p, move(MoveKind::Throw, "Kd")).refusal, Refusal::ThrowBack);
    // The refused throw used nothing up: the same turn goes on with another card.
    EXPECT_TRUE(play::apply(p, move(MoveKind::Throw, "9c")).ok());
    // nor may a meld or a lay-off leave it as the only card to throw
    play::Position q = position(4, 1, "7a 7b 7c 8d", {"5d 6d 7d"}, "Kd", true, false);
    ASSERT_TRUE(play::apply(q, move(MoveKind::Take)).ok());
    ASSERT_TRUE(play::apply(q, move(MoveKind::LayOff, "8d", 0)).ok());
    // After the take and the lay-off the hand is 7a 7b 7c Kd. Laying the sevens would leave one
    // card, normally enough, but it is the Kd just taken, which may not be thrown back this turn.
    EXPECT_EQ(play::apply(q, move(MoveKind::Lay, "7a 7b 7c")).refusal, Refusal::KeepOneToThrow);
}

TEST(Moves, AnExchangeGivesTheJokerBackStandingForNothing) {
    play::Position p = position(4, 1, "7c 2b", {"5c 6c X"}, "Kd", true, true);
    // Asked before the exchange, while the joker is still in the column standing for the 7c.
    ASSERT_EQ(play::exchangeIndex(p, 0, codes("7c")[0]), 0);
    ASSERT_TRUE(play::apply(p, move(MoveKind::Exchange, "7c", 0)).ok());
    EXPECT_EQ(tokens(p.table[0]), "7c 6c 5c");
    ASSERT_EQ(tokens(p.seats[1].hand), "2b X");
    // The freed joker goes to the back of the hand. Its order values must be cleared, or it would
    // carry the place of the 7c into its next meld.
    const CardRecord& j = p.seats[1].hand.back();
    EXPECT_EQ(j.valoreOrd, -1);
    EXPECT_EQ(j.valoreOrdFreez, -1);
    EXPECT_FALSE(j.isJollyTris);
    EXPECT_EQ(play::checkPosition(p), "");
}

TEST(Moves, AColumnShowsInTheOrderOfWhatItsCardsStandFor) {
    // an ace laid onto a run that a joker closes at the king goes above the joker
    play::Position p = position(4, 1, "Ad 2b", {"X Qd Jd 10d"}, "Kc", true, true);
    ASSERT_TRUE(play::apply(p, move(MoveKind::LayOff, "Ad", 0)).ok());
    // The ace counts as high here, above the king the joker stands for; ordered as a one it would
    // end up below the 10d.
    EXPECT_EQ(tokens(p.table[0]), "Ad X Qd Jd 10d");
}

TEST(Moves, TextOfAMoveReadsBack) {
    // Parsing looks at the form alone, with no position to check against, so a column such as 11
    // is accepted here and left for apply to judge.
    for (const char* line : {"draw", "take", "lay 7a 7b.1 X6", "layoff 2 8d", "exchange 11 Qc.1", "throw Kd"}) {
        const auto m = play::parseMove(line);
        ASSERT_TRUE(m) << line;
        EXPECT_EQ(play::toText(*m), line);
    }
    // Each line breaks the form in one way: cards where none belong, cards or column missing, one
    // card too many, a column that is no number or is too long, an unknown move, an unknown card.
    for (const char* bad : {"", "draw 7a", "lay", "throw 7a 8a", "layoff 8d", "layoff x 8d", "exchange 1", "fly 7a",
                            "throw Zz", "layoff 12345 8d"})
        EXPECT_FALSE(play::parseMove(bad)) << bad;
}
