// The story's sentences of each kind of move in English, written (the log, the bubbles) and spoken
// (the voice), through the ui's translation of their patterns.

#include <gtest/gtest.h>

#include "play/PlayFixture.hpp"
#include "play/Story.hpp"
#include "platform/I18n.hpp"

using namespace playtest;
using play::MoveKind;
using play::Voice;

namespace {

// The pattern is translated before the arguments go in, so the catalog is searched for the bare
// pattern, without names or cards. The language is the one in force when moveSentence calls this.
std::string shown(const char* pattern, const std::vector<std::string>& args) { return play::italian(tr(pattern), args); }


}  // namespace

TEST(Sentences, EachKindOfMoveInEnglishWrittenAndSpoken) {
    // Stops the test here, since without a catalog each row would be compared with untranslated
    // text.
    ASSERT_TRUE(i18n::bindCatalogs()) << "no compiled catalog in the build tree";
    i18n::ScopedLanguage en(i18n::Lang::English);
    // In the tokens a is clubs, b spades, c hearts, d diamonds and X the joker. The opening's 56
    // is three kings at 10 plus 5+6+7+8. The written 7a 7b 7c comes out hearts first, not in the
    // move's order. Column index 0 reads as column 1. Throwing 8b, the only card held, adds "and
    // goes out"; throwing Qd leaves 2a, so it does not.
    const std::vector<SentenceCase> rows = {
        {"a draw", 1, "2a 5b 9c", {}, "Kd", false, false, move(MoveKind::Draw), "Giulia draws from the stock",
         "Giulia draws from the stock"},
        {"the person's draw", 0, "2a 5b 9c", {}, "Kd", false, false, move(MoveKind::Draw), "You draw from the stock",
         "You draw from the stock"},
        {"a take", 3, "2a 5b 9c", {}, "Ab", true, false, move(MoveKind::Take),
         "Giulia takes the A\u2660 from the discard pile", "Giulia takes the ace of spades from the discard pile"},
        {"an opening", 1, "Ka Kb Kc 5c 6c 7c 8c 2d", {}, "Jd", false, true, move(MoveKind::Lay, "Ka Kb Kc 5c 6c 7c 8c"),
         "Giulia opens with 56 points", "Giulia opens with set of three, king and run of hearts from five to eight, 56 points"},
        {"a lay after the opening", 2, "7a 7b 7c 2d", {}, "Jd", true, true, move(MoveKind::Lay, "7a 7b 7c"),
         "Giulia lays down 7\u2665 7\u2660 7\u2663", "Giulia lays set of three, seven, 21 points"},
        {"a lay-off", 2, "9d 2a", {"6d 7d 8d"}, "Jc", true, true, move(MoveKind::LayOff, "9d", 0),
         "Giulia lays off the 9\u2666 on column 1", "Giulia lays off the nine of diamonds on column 1"},
        {"a joker freed", 2, "7c 2a", {"5c 6c X 8c"}, "Jd", true, true, move(MoveKind::Exchange, "7c", 0),
         "Giulia takes the joker from column 1 with the 7\u2665",
         "Giulia takes the joker from column 1 with the seven of hearts"},
        {"a throw", 3, "Qd 2a", {}, "Jc", false, true, move(MoveKind::Throw, "Qd"), "Giulia discards the Q\u2666",
         "Giulia discards the queen of diamonds"},
        {"the last throw", 1, "8b", {}, "Jc", true, true, move(MoveKind::Throw, "8b"),
         "Giulia discards the 8\u2660 and goes out", "Giulia discards the eight of spades and goes out"},
    };
    for (const SentenceCase& r : rows) {
        SCOPED_TRACE(r.name);
        // The position is the one before the move, so the card thrown or laid is still in the
        // hand.
        const play::Position p = r.before();
        // An empty name stands for the person at seat 0 and gives "You draw"; the other seats
        // share one name, whatever their number.
        const std::string who = r.seat == 0 ? "" : "Giulia";
        EXPECT_EQ(play::moveSentence(p, r.move, who, Voice::Written, shown), r.written);
        EXPECT_EQ(play::moveSentence(p, r.move, who, Voice::Spoken, shown), r.spoken);
    }
}
