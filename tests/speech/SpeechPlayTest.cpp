// Spoken play in a game: the turn, the draw and the focused card are said as they happen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/GameFixture.hpp"
#include "platform/Keys.hpp"
#include "platform_services/TempDir.hpp"
#include "ui/Speech.hpp"

TEST(SpeechPlay, TheTurnTheDrawAndTheFocusAreSaid) {
    TempDir dir;
    // the run's speech is made on first use: a recording, reading from the start
    setenv("SCALA40_SPEECH_LOG", (dir.path + "/said.txt").c_str(), 1);
    ASSERT_NE(runRecording(), nullptr);
    GameFixture f;
    f.open(2, {"7c.1", "2a", "3a", "4a", "9c", "Kd", "6b", "Jc", "3d", "8b", "Qa", "5c", "10b"}, {"4d"}, {"Kc"});
    f.finishDeal();
    f.waitTurn();
    f.draw();
    f.frames(2);
    const std::vector<std::string>& said = runRecording()->said;
    auto has = [&](const std::string& s) { return std::find(said.begin(), said.end(), s) != said.end(); };
    EXPECT_TRUE(has("Tocca a te"));
    EXPECT_TRUE(has("Peschi dal mazzo")) << ::testing::PrintToString(said);
    // the first arrow shows the focus on the row's first card (sorted by suit: the clubs first)
    f.engine->input().keyDown(*keyFromName("Right"));
    f.frames(2);
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.back().find(" di "), std::string::npos) << said.back();
    unsetenv("SCALA40_SPEECH_LOG");
}
