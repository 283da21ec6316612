// The sentences of the moves, as the seats' bubbles, the log and the voice say them.

#include "PlayFixture.hpp"
#include "play/Story.hpp"

using namespace playtest;
using play::MoveKind;
using play::Voice;


// Each case builds a four-player position as it stands before the move and asks for the same
// move's sentence twice, once for each voice. The written form uses card symbols, the spoken one
// names values and suits in words.
TEST(Story, EachKindOfMoveHasItsSentence) {
    // The opening's 56 points are 30 for the three kings and 5 + 6 + 7 + 8 = 26 for the run. In
    // the lay with a joker, the joker stands for the 7 of hearts and counts 7, which again gives
    // 26. Move columns count from 0 and the sentences from 1, so column 1 is told as "colonna 2".
    // The refused throw comes from a seat that has not drawn yet, and its sentence is empty.
    const std::vector<SentenceCase> cases = {
        {"a draw", 1, "2a 5b 9c", {}, "Kd", false, false, move(MoveKind::Draw), "Ovest pesca dal tallone",
         "Ovest pesca dal tallone"},
        {"the person's draw", 0, "2a 5b 9c", {}, "Kd", false, false, move(MoveKind::Draw), "Peschi dal tallone",
         "Peschi dal tallone"},
        {"a take", 3, "2a 5b 9c", {}, "10a", true, false, move(MoveKind::Take), "Est prende il 10\u2663 dal pozzo",
         "Est prende il dieci di fiori dal pozzo"},
        {"an ace taken, with its article", 2, "2a 5b 9c", {}, "Ab", true, false, move(MoveKind::Take),
         "Nord prende l'A\u2660 dal pozzo", "Nord prende l'asso di picche dal pozzo"},
        {"an opening: its points", 1, "Ka Kb Kc 5c 6c 7c 8c 2d", {}, "Jd", false, true,
         move(MoveKind::Lay, "Ka Kb Kc 5c 6c 7c 8c"), "Ovest apre con 56 punti",
         "Ovest apre con tris di re e scala di cuori dal cinque all'otto, 56 punti"},
        {"a lay after the opening", 2, "7a 7b 7c 2d", {}, "Jd", true, true, move(MoveKind::Lay, "7a 7b 7c"),
         "Nord cala 7\u2665 7\u2660 7\u2663", "Nord cala tris di sette, 21 punti"},
        {"a lay with a joker: what it stands for, as the table's label", 2, "5c 6c X 8c 2d", {}, "Jd", true, true,
         move(MoveKind::Lay, "5c 6c X 8c"), "Nord cala 8\u2665 jolly (7\u2665) 6\u2665 5\u2665",
         "Nord cala scala di cuori dal cinque all'otto, 26 punti"},
        {"a joker laid off", 2, "X 2a", {"6d 7d 8d"}, "Jc", true, true, move(MoveKind::LayOff, "X", 0),
         "Nord attacca il jolly (9\u2666) alla colonna 1", "Nord attacca il jolly alla colonna 1"},
        {"a lay-off, the column counted from 1", 2, "9d 2a", {"Kb Kc Ka", "6d 7d 8d"}, "Jc", true, true,
         move(MoveKind::LayOff, "9d", 1), "Nord attacca il 9\u2666 alla colonna 2",
         "Nord attacca il nove di quadri alla colonna 2"},
        {"the person's lay-off", 0, "9d 2a", {"6d 7d 8d"}, "Jc", true, true, move(MoveKind::LayOff, "9d", 0),
         "Attacchi il 9\u2666 alla colonna 1", "Attacchi il nove di quadri alla colonna 1"},
        {"a joker taken back", 2, "7c 2a", {"5c 6c X 8c"}, "Jd", true, true, move(MoveKind::Exchange, "7c", 0),
         "Nord prende il jolly della colonna 1 con il 7\u2665",
         "Nord prende il jolly della colonna 1 con il sette di cuori"},
        {"a throw", 3, "Qd 2a", {}, "Jc", false, true, move(MoveKind::Throw, "Qd"), "Est scarta la Q\u2666",
         "Est scarta la donna di quadri"},
        {"the last throw closes", 1, "8b", {}, "Jc", true, true, move(MoveKind::Throw, "8b"),
         "Ovest scarta l'8\u2660 e chiude", "Ovest scarta l'otto di picche e chiude"},
        {"a refused move says nothing", 1, "8b 2a", {}, "Jc", true, false, move(MoveKind::Throw, "8b"), "", ""},
    };
    for (const SentenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const play::Position p = c.before();
        // An empty name selects the second-person form for seat 0, as in "Peschi" against "Ovest
        // pesca". The array's first entry only keeps the seat numbers lined up with the names.
        const std::string who = c.seat == 0 ? "" : std::array{"", "Ovest", "Nord", "Est"}[size_t(c.seat)];
        EXPECT_EQ(play::moveSentence(p, c.move, who, Voice::Written), c.written);
        EXPECT_EQ(play::moveSentence(p, c.move, who, Voice::Spoken), c.spoken);
    }
}

TEST(Story, TheDrawFromAnEmptyStockEndsTheGameInWords) {
    play::Position p = position(2, 2, "2a 5b 9c", {}, "Kd", false, false);
    // the stock's cards go to the pile's bottom: the count stays whole
    for (int c : p.stock) p.pile.insert(p.pile.begin(), play::recordOf(c));
    // Cleared only after the loop above has read every code. The cards were put in at the front of
    // the pile, so the king of diamonds is still its last card.
    p.stock.clear();
    // The sentence tells the end of the game in place of a draw, so the name passed in does not
    // appear in it.
    EXPECT_EQ(play::moveSentence(p, move(MoveKind::Draw), "Nord", Voice::Written), "Il tallone \u00e8 finito: nessuno vince");
}

// The columns a card could go on now: what the warning before a throw is about.
TEST(Story, ColumnsTakingAreTheLayOffsAndExchangesTheGameWouldAccept) {
    struct Row {
        const char* name;
        std::string hand;
        bool opened;
        const char* card;
        std::vector<int> columns;
    };
    // Column 0 is a diamond run that the 9 continues, column 1 a set of kings without the diamond,
    // and column 2 a heart run whose joker stands for the 7.
    const std::vector<std::string> table = {"6d 7d 8d", "Kb Kc Ka", "5c 6c X 8c"};
    // The columns expected are indexes from 0, not the numbers the sentences use. The last two
    // rows offer the same 9 of diamonds that column 0 takes in the first row: what empties their
    // answer is the unopened seat, then the hand of a single card.
    const std::vector<Row> rows = {
        {"a run's next card", "9d 2a", true, "9d", {0}},
        {"the run's card below and a set's fourth", "5d Kd 2a", true, "Kd", {1}},
        {"the card a joker stands for", "7c 2a", true, "7c", {2}},
        {"a card that fits nowhere", "2b 9d", true, "2b", {}},
        {"not opened: nothing is laid off", "9d 2a", false, "9d", {}},
        {"the last card in hand is kept to throw", "9d", true, "9d", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The seat has already drawn, so an empty answer comes from the card, the opening or the
        // size of the hand, and not from a draw still to be made.
        const play::Position p = position(2, 0, r.hand, table, "Jc", r.opened, true);
        EXPECT_EQ(play::columnsTaking(p, codes(r.card)[0]), r.columns);
    }
}
