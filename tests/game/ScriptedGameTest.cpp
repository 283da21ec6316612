// A whole game played by the person through a script, as anyone reproducing a game would play it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/ScriptRunner.hpp"
#include "game/GameFixture.hpp"

namespace {

std::string readScript(const std::string& name) {
    std::ifstream in(std::string(SCALA40_TEST_DATA) + "/scripts/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(ScriptedGame, FromTheDealToThePanelAndTheNextDeal) {
    GameFixture f;
    MgrGame& m = f.openGame(2);
    std::vector<std::string> shots;
    const ScriptResult r = runScript(*f.driver, readScript("whole-game.s40"), [&](const std::string& file, std::string&) {
        shots.push_back(file);
        return true;
    });
    ASSERT_TRUE(r.ok) << "line " << r.line << ": " << r.message;
    EXPECT_EQ(shots.size(), 5u);
    ASSERT_EQ(r.dumps.size(), 6u);
    auto has = [&](size_t dump, const std::string& what) {
        EXPECT_NE(r.dumps[dump].find(what), std::string::npos) << "dump " << dump << " lacks " << what;
    };
    // the opening: the set and the run with its joker standing for the queen of fiori
    has(0, "\"table\":[{\"column\":0,\"cards\":[{\"token\":\"5d\"");
    has(0, "\"token\":\"X\",\"x\":-6.16");
    has(0, "\"valoreOrdFreez\":12,\"mySemeOrderFreez\":0");
    // the queen took the joker's place, and the joker is back in the hand
    has(1, "{\"column\":1,\"cards\":[{\"token\":\"Ka\"");
    has(1, "{\"token\":\"Qa\"");
    // the last card is refused as a lay-off: it is the one to throw
    has(2, "\"message\":\"Combinazione non valida, non hai lo scarto\"");
    // the throw wins
    has(3, "\"title\":\"Partita a 2 Giocatori - hai Vinto!\"");
    has(3, "\"stats\":{\"started\":1,\"won\":1,\"lost\":0,\"interrupted\":0}");
    has(4, "\"message\":\"Sto mischiando le carte...\"");
    has(4, "\"table\":[]");
    // the next game is begun by the opponent, and the turn comes back to the person
    has(5, "\"idxInitPl\":2,\"idxCurrPl\":0");
    has(5, "\"stats\":{\"started\":2,\"won\":1,\"lost\":0,\"interrupted\":1}");
    EXPECT_EQ(f.stat(2), 1);
    EXPECT_EQ(m.idxInitPl, 2);
}
