// Pictures of a message and of the end-of-game panel over a mid-game table, drawn by the program's
// own off-screen renderer, for looking at: SCALA40_SHOT_DIR=DIR keeps them in DIR.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "messages/ShowcaseTable.hpp"
#include "platform/sdl/SdlFrontEnd.hpp"

TEST(Shot, MessageAndPanelOverTheTable) {
    const char* keep = std::getenv("SCALA40_SHOT_DIR");
    const std::pair<int, int> screens[] = {{1280, 720}, {1920, 1080}};
    for (auto [w, h] : screens) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        ShowcaseTable t(w, h);
        ASSERT_NE(t.m, nullptr);
        const std::string out = keep ? std::string(keep) : t.dir.path;
        std::string error;

        t.m->displayMessageForAll("Combinazione non valida, non hai lo scarto", 644, 50);
        t.engine().frame(App::kHeadlessFrame);
        EXPECT_TRUE(saveScreenshot(*t.app, out + "/message-" + size + ".png", error)) << error;

        t.m->displayMessageForAll("Attendi il tuo turno", 305, 50);
        t.engine().frame(App::kHeadlessFrame);
        EXPECT_TRUE(saveScreenshot(*t.app, out + "/message-short-" + size + ".png", error)) << error;

        std::ofstream(t.dir / "stati4") << "5\n2\n2\n0\n0\n";
        t.m->displayStatistics(0, 0, 0, 4);
        t.engine().frame(App::kHeadlessFrame);
        EXPECT_TRUE(saveScreenshot(*t.app, out + "/panel-" + size + ".png", error)) << error;
        EXPECT_EQ(t.m->panelTexts()[3], "Partite Interrotte: 1");
    }
}
