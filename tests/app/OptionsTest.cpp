#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "app/Options.hpp"
#include "platform/Prefs.hpp"

TEST(Options, ParsesEveryOptionAndRejectsBadValues) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    } cases[] = {
        {{}, true},
        {{"--headless", "--run-for", "2.5", "--seed", "7", "--data-dir", "/tmp/x"}, true},
        {{"--scene", "Game", "--players", "4", "--dump-state"}, true},
        {{"--screen-width", "1280", "--screen-height", "720", "--screenshot", "a.png", "--gallery"}, true},
        {{"--players", "3"}, false},
        {{"--players"}, false},
        {{"--run-for", "-1"}, false},
        {{"--run-for", "abc"}, false},
        {{"--seed", "12x"}, false},
        {{"--screen-width", "10"}, false},
        {{"--scene", "Altro"}, false},
        {{"--nonexistent"}, false},
    };
    for (const Case& c : cases) {
        ParsedOptions p = parseOptions(c.args);
        EXPECT_EQ(p.error.empty(), c.ok) << (c.args.empty() ? "(none)" : c.args[0]) << ": " << p.error;
    }
    Options o = parseOptions({"--headless", "--run-for", "2.5", "--seed", "7", "--players", "2"}).options;
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.runFor, 2.5);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(*o.players, 2);
}

TEST(App, KeepsSettingsUnderTheDataDirectoryAcrossRuns) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("scala40-app-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.runFor = 0.5;
    {
        App app(o);
        std::string error;
        ASSERT_TRUE(app.init(error)) << error;
        app.openFirstScene();
        app.runHeadless();
        EXPECT_EQ(app.engine().sceneName(), "MainMenu");
        EXPECT_NEAR(app.engine().time(), 0.5, 1e-9);
        app.engine().prefs().setInt("audioState", 1);
    }
    EXPECT_TRUE(fs::exists(dir / "prefs.txt"));
    {
        App app(o);
        std::string error;
        ASSERT_TRUE(app.init(error)) << error;
        EXPECT_EQ(app.engine().prefs().getInt("audioState"), 1);
    }
    fs::remove_all(dir);
}
