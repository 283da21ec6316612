// Game records: the text reads back, a record replays to the end of its game, and a damaged record is
// refused with the line at fault.

#include "PlayFixture.hpp"
#include "play/Game.hpp"
#include "play/Record.hpp"

using namespace playtest;

namespace {

// Plays a deal to its end with no person at any seat and gathers the moves as playOut reports
// them. The stock is left unset, so a replay has the deal number and the players to rebuild the
// cards from. The final position goes out through end, to be compared with the replayed one.
play::GameRecord recordOfGame(int deal, int players, play::Position* end = nullptr) {
    play::GameRecord r;
    r.dealNumber = deal;
    r.players = players;
    r.person = {false, false, false, false};
    play::Position start = play::deal(deal, players);
    r.first = start.first;
    const play::PlayedGame g = play::playOut(start, false, [&](int seat, const play::Move& m, const play::Position&) {
        r.lines.push_back({seat, false, m});
    });
    r.end = play::endOf(g.end);
    if (end) *end = g.end;
    return r;
}

}  // namespace

TEST(Record, ReadsBackAndReplaysToTheEndOfItsGame) {
    for (int players : {4, 2})
        for (int deal : {1, 48213, 999999, 500000, 77}) {
            play::Position end;
            const play::GameRecord r = recordOfGame(deal, players, &end);
            std::string why;
            const auto back = play::parseRecord(play::recordText(r), why);
            ASSERT_TRUE(back) << why;
            EXPECT_EQ(*back, r);
            const play::Replay rp = play::replay(*back);
            EXPECT_EQ(rp.error, "");
            // A replay holds the starting position and one more after each line. This is an ASSERT
            // because back() below needs a position to exist.
            ASSERT_EQ(rp.positions.size(), r.lines.size() + 1);
            EXPECT_EQ(rp.positions.back(), end);
        }
}

TEST(Record, AFixedDealAndAnUndoReplay) {
    play::GameRecord r;
    r.players = 2;
    r.first = 0;
    // seat 0 holds 7a 7b 7c and a run; the stock's top after the deal and the discard is 2d
    play::Position want = position(2, 0, "7a 7b 7c Kd Qd Jd 9b 4c 5c 6c 10a 3b 8d", {}, "Ka", false, false);
    // The whole pack in dealing order: 26 cards alternating between seats 0 and 2, the card that
    // starts the pile, then the 81 of the stock, 108 in all. Seat 0 comes first because r.first is
    // 0; in another order the hands would change and the moves below would not fit them.
    std::vector<int> stock;
    for (int i = 0; i < 13; ++i) {
        stock.push_back(play::codeOf(want.seats[0].hand[size_t(i)]));
        stock.push_back(play::codeOf(want.seats[2].hand[size_t(i)]));
    }
    stock.push_back(play::codeOf(want.pile.back()));
    stock.insert(stock.end(), want.stock.begin(), want.stock.end());
    r.stock = stock;
    // The lay is worth 21 + 30 = 51 points. The undo takes it back, so the throw is played from
    // the position just after the draw.
    r.lines = {{0, false, move(play::MoveKind::Draw)},
               {0, false, move(play::MoveKind::Lay, "7a 7b 7c Kd Qd Jd")},
               {0, true, {}},
               {0, false, move(play::MoveKind::Throw, "9b")}};
    std::string why;
    const auto back = play::parseRecord(play::recordText(r), why);
    ASSERT_TRUE(back) << why;
    const play::Replay rp = play::replay(*back);
    ASSERT_EQ(rp.error, "");
    // Index 0 is the start, 1 follows the draw, 2 the lay, 3 the undo and 4 the throw: an undo
    // adds a position instead of dropping one.
    ASSERT_EQ(rp.positions.size(), 5u);
    EXPECT_EQ(rp.positions[2].table.size(), 2u);
    EXPECT_EQ(rp.positions[3], rp.positions[1]);
    EXPECT_EQ(rp.positions[4].current, 2);
    EXPECT_TRUE(rp.positions[4].table.empty());
}

TEST(Record, ADamagedRecordIsRefusedWithItsLine) {
    const std::string head = "scala40 record 1\ndeal 5\nplayers 2\nfirst 2\nseats person computer computer computer\n";
    struct Case {
        std::string text;
        std::string why;  // the start of the reason, or empty when it reads and the replay refuses
    };
    // The head fills five lines, so a line added to it is riga 6. The last three cases are well
    // formed but break the game: seat 0 moves when seat 2 is first, a throw comes before the draw,
    // and an undo has nothing to take back.
    const std::vector<Case> cases = {
        {"", "riga 0: file vuoto"},
        {"scala40 record 2\n", "riga 1: non è la registrazione"},
        {head + "players 5\n", "riga 6: valore non valido"},
        {head + "house chiusura-in-mano nessuna\n", "riga 6: regole della casa"},
        {head + "house\n", "riga 6: regole della casa"},
        {head + "out 2 2\n", "riga 6: posto fuori"},
        {head + "out 7\n", "riga 6: posto fuori"},
        {head + "rules opening 30\n", "riga 6: regole non conosciute"},
        {head + "2 fly\n", "riga 6: mossa non valida"},
        {head + "9 draw\n", "riga 6: riga non riconosciuta"},
        {head + "end winner 2\n2 draw\n", "riga 7: righe dopo la fine"},
        {head + "stock 7a\n", "riga 6: il mazzo non ha 108 carte"},
        {"scala40 record 1\nplayers 2\nfirst 0\n", "riga 3: mancano deal"},
        {head + "0 draw\n", ""},
        {head + "2 throw 7a\n", ""},
        {head + "2 undo\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        const auto r = play::parseRecord(c.text, why);
        if (!c.why.empty()) {
            EXPECT_FALSE(r);
            // Only the start of the reason is compared, so the cases do not depend on the words
            // that follow it.
            EXPECT_EQ(why.substr(0, c.why.size()), c.why);
            continue;
        }
        ASSERT_TRUE(r) << why;
        EXPECT_NE(play::replay(*r).error, "");
    }
}
