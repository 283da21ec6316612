// Taking back the person's moves within the turn: each undo brings back the position before its move,
// and nothing reaches past the draw, a take from the pile or a throw.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/ScriptRunner.hpp"
#include "game/GameDump.hpp"
#include "game/GameFixture.hpp"
#include "game/SaveGame.hpp"
#include "platform/Scene.hpp"

namespace {

std::string readScript(const std::string& name) {
    std::ifstream in(std::string(SCALA40_TEST_DATA) + "/../game/scripts/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// a dump without its clock, which moves on between two positions that are otherwise the same
// the scene without the clock and without the story told so far (an undo is a move of the story)
std::string atRest(const std::string& dump) {
    const size_t at = dump.find("\"time\":");
    if (at == std::string::npos) return dump;
    const size_t end = dump.find(',', at);
    std::string out = dump.substr(0, at) + dump.substr(end + 1);
    const size_t story = out.find(",\"story\":");
    return story == std::string::npos ? out : out.substr(0, story);
}

}  // namespace

// lay, lay-off, joker exchange, then three undos by the key: dumps 4, 5, 6 are dumps 2, 1, 0
TEST(Undo, ThreeMovesTakenBackNewestFirst) {
    GameFixture f;
    f.openGame(2);
    const ScriptResult r = runScript(*f.driver, readScript("undo-turn.s40"));
    ASSERT_TRUE(r.ok) << "line " << r.line << ": " << r.message;
    ASSERT_EQ(r.dumps.size(), 7u);
    // the moves did change the position: the joker stood for the queen of fiori (value 12, suit 0)
    EXPECT_NE(r.dumps[1].find("\"token\":\"X\""), std::string::npos);
    EXPECT_NE(r.dumps[1].find("\"valoreOrdFreez\":12,\"mySemeOrderFreez\":0"), std::string::npos);
    EXPECT_NE(r.dumps[3].find("\"token\":\"Qa\",\"x\":-7.76"), std::string::npos);
    EXPECT_NE(atRest(r.dumps[2]), atRest(r.dumps[3]));
    EXPECT_EQ(atRest(r.dumps[4]), atRest(r.dumps[2])) << "the exchange taken back";
    EXPECT_EQ(atRest(r.dumps[5]), atRest(r.dumps[1])) << "the lay-off taken back";
    EXPECT_EQ(atRest(r.dumps[6]), atRest(r.dumps[0])) << "the opening taken back";
    EXPECT_NE(r.dumps[6].find("\"table\":[]"), std::string::npos);
    EXPECT_NE(r.dumps[6].find("\"aperturaOk\":false"), std::string::npos);
    // the save follows: a resume brings back the position of the last undo, not the moves taken back
    const std::optional<SavedGame> saved = SaveGame::load(f.files);
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->table.empty());
    EXPECT_FALSE(saved->seats[0].opened);
    EXPECT_EQ(saved->seats[0].hand.size(), 14u);
}

// The draw, a take from the pile and a throw are never taken back; nor is anything while an
// exchange is under way. The button follows.
TEST(Undo, NothingBeforeTheDrawPastAThrowOrDuringAnExchange) {
    GameFixture f;
    MgrGame& m =
        f.open(2, {"10a", "Ja", "X", "Ka", "9a", "Qa", "5b", "5c", "5d", "2b", "3c", "7d", "8c"}, {"7d.1"}, {"4b"});
    GameObject* button = f.scene().find("BtnAnnulla");
    ASSERT_NE(button, nullptr);
    f.waitTurn();
    EXPECT_FALSE(m.canUndo());
    f.draw();
    f.advance(1.5);
    const size_t cards = f.hand().size();
    EXPECT_FALSE(m.undo()) << "the draw";
    EXPECT_EQ(f.hand().size(), cards);
    f.frames(1);
    EXPECT_FALSE(button->pressable);

    f.select({"10a", "Ja", "X", "Ka"});
    f.tapTable();
    f.advance(2.5);
    f.frames(1);
    EXPECT_TRUE(m.canUndo());
    EXPECT_TRUE(button->pressable);

    // the throw ends the turn and what could be taken back
    f.select({"2b"});
    f.tapTable();
    EXPECT_FALSE(m.canUndo());
    f.waitTurn();
    EXPECT_FALSE(m.canUndo()) << "the last turn's opening";
    ASSERT_TRUE(f.person().aperturaOk);

    // an opened seat may take the pile's top card: no undo of it
    Card* top = m.lookDiscardCard();
    ASSERT_NE(top, nullptr);
    f.tapPile();
    f.advance(1);
    ASSERT_TRUE(f.person().pescaOK);
    EXPECT_FALSE(m.undo()) << "the take";
    EXPECT_NE(std::find(f.hand().begin(), f.hand().end(), top), f.hand().end());

    // the exchange: refused while its cards settle, then taken back whole
    ASSERT_EQ(f.column(0), (std::vector<std::string>{"Ka", "X", "Ja", "10a"}));
    f.select({"Qa"});
    f.tapColumn(0);
    f.frames(2);
    EXPECT_FALSE(m.canUndo());
    f.advance(4);
    ASSERT_EQ(f.column(0), (std::vector<std::string>{"Ka", "Qa", "Ja", "10a"}));
    ASSERT_TRUE(m.undo());
    f.advance(2);
    EXPECT_EQ(f.column(0), (std::vector<std::string>{"Ka", "X", "Ja", "10a"}));
    EXPECT_NE(f.inHand("Qa"), nullptr);
    EXPECT_EQ(f.inHand("X"), nullptr);
    EXPECT_TRUE(f.person().aperturaOk) << "opened in an earlier turn";
    EXPECT_FALSE(m.canUndo());
}
