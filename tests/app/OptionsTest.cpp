/*
 * Tests the command line and the App runs that its options lead to. The first test feeds argument
 * lists to parseOptions and checks which are refused and what values come out. The others fill an
 * Options by hand, take an App through init and openFirstScene, run it when headless, and read
 * back its clock, files, scene or exit status. The headless tests work in real folders under the
 * system's temporary directory, so each clears its folder before use and again at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "app/Options.hpp"
#include "game/MgrGame.hpp"
#include "platform/DataFiles.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"

// A list is accepted when the error text is empty. Besides bad values, the table covers options
// that need or exclude another: --script-lenient without --script and --deals without --arena are
// refused, and so is --arena together with --autoplay.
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
        {{"--headless", "--script", "moves.txt"}, true},
        {{"--script"}, false},
        {{"--script", "moves.txt", "--script-lenient"}, true},
        {{"--script-lenient"}, false},
        {{"--speech-log", "said.txt", "--headless"}, true},
        {{"--speech-log"}, false},
        {{"--autoplay", "--bench", "--level", "Esperto"}, true},
        {{"--scene", "Game", "--level", "principiante"}, true},
        {{"--level", "medio"}, false},
        {{"--level"}, false},
        {{"--arena", "esperto", "principiante", "--players", "4", "--deals", "10", "--seed", "3", "--threads", "2"}, true},
        {{"--arena", "esperto"}, false},
        {{"--arena", "esperto", "bravo"}, false},
        {{"--deals", "10"}, false},
        {{"--arena", "esperto", "principiante", "--deals", "0"}, false},
        {{"--arena", "esperto", "principiante", "--autoplay"}, false},
        {{"--arena", "esperto", "principiante", "--match", "101"}, true},
        {{"--arena", "esperto", "principiante", "--match", "150"}, false},
        {{"--lang", "en"}, true},
        {{"--lang", "it"}, true},
        {{"--lang", "fr"}, false},
        {{"--lang"}, false},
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
    EXPECT_EQ(parseOptions({"--script", "moves.txt"}).options.script, "moves.txt");
    EXPECT_TRUE(parseOptions({"--script", "m.txt", "--script-lenient"}).options.scriptLenient);
    EXPECT_EQ(parseOptions({"--speech-log", "said.txt"}).options.speechLog, "said.txt");
    // An option that was not given stays an empty optional, which keeps it apart from one given
    // with a value.
    EXPECT_FALSE(parseOptions({}).options.speechLog);
    // Level names are matched whatever their case, here and in the arena pair below, which also
    // has to keep the order in which the two were given.
    EXPECT_EQ(parseOptions({"--level", "ESPERTO"}).options.level, play::Level::Esperto);
    const Options arena = parseOptions({"--arena", "Principiante", "esperto", "--deals", "5"}).options;
    ASSERT_TRUE(arena.arena);
    EXPECT_EQ(arena.arena->first, play::Level::Principiante);
    EXPECT_EQ(arena.arena->second, play::Level::Esperto);
    EXPECT_EQ(arena.deals, 5);
    EXPECT_EQ(parseOptions({"--lang", "en"}).options.lang, "en");
}

TEST(App, KeepsSettingsUnderTheDataDirectoryAcrossRuns) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    fs::path dir = fs::temp_directory_path() / ("scala40-app-" + std::to_string(::getpid()));
    // A run that stopped at a failed ASSERT leaves its folder behind, and an old prefs.txt would
    // spoil the checks below.
    fs::remove_all(dir);
    Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.runFor = 0.5;
    {
        // The inner scope destroys this App before the file is looked for and a second App opens
        // the same folder. The test therefore holds whether settings are saved at once or at
        // shutdown.
        App app(o);
        std::string error;
        ASSERT_TRUE(app.init(error)) << error;
        app.openFirstScene();
        app.runHeadless();
        EXPECT_EQ(app.engine().sceneName(), "MainMenu");
        // The clock has to stop on the asked time itself; overshooting by even one frame would
        // fail.
        EXPECT_NEAR(app.engine().time(), 0.5, 1e-9);
        // Set after the run has ended, so the value must be kept without any further frame being
        // played.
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

// --speech-log records what spoken play says to the file, without the variable.
TEST(App, TheSpeechLogOptionRecordsTheUtterances) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("scala40-app-speech-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A value left in the environment of the test run could otherwise decide where the speech
    // goes, and the option would not be what is tested.
    unsetenv("SCALA40_SPEECH_LOG");
    Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.scene = "Game";
    o.players = 2;
    // Game time enough for the cards to be dealt and the first turn to be announced; with the game
    // scene opened directly, none of it goes on the menu.
    o.runFor = 30;
    o.speechLog = (dir / "said.txt").string();
    App app(o);
    std::string error;
    ASSERT_TRUE(app.init(error)) << error;
    app.openFirstScene();
    app.runHeadless();
    // The App is still alive here, so the utterances must have reached the file by the end of the
    // run and not only when the App is destroyed.
    std::ifstream in(*o.speechLog);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // the first turn is always announced, whoever's it is
    const auto turn = [](const std::string& l) { return l.rfind("Tocca a", 0) == 0; };
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), turn)) << ::testing::PrintToString(lines);
    fs::remove_all(dir);
}

// Headless, a script ends the run when it ends (not after the usual 5 s); --run-for still caps it and
// a script cut short fails. A bad line is caught before the engine exists.
TEST(App, AScriptEndsTheHeadlessRunAndRunForCapsIt) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("scala40-app-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto write = [&](const char* name, const char* text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    struct Row {
        const char* text;
        std::optional<double> runFor;
        int status;
        double seconds;
    };
    // The same script of 1.5 s runs twice. With no cap it ends by itself at 1.5 with status 0;
    // with a cap of 1.0 the time runs out first, so the run stops at 1.0 and reports
    // kScriptFailed.
    const Row rows[] = {{"wait 1.5\n", std::nullopt, 0, 1.5}, {"wait 1.5\n", 1.0, App::kScriptFailed, 1.0}};
    for (const Row& r : rows) {
        Options o;
        o.headless = true;
        o.dataDir = dir.string();
        o.runFor = r.runFor;
        o.script = write("s.txt", r.text);
        App app(o);
        std::string error;
        // The script is loaded before init, so a bad one is reported without starting anything
        // else.
        ASSERT_TRUE(app.loadScript(error)) << error;
        ASSERT_TRUE(app.init(error)) << error;
        app.openFirstScene();
        EXPECT_EQ(app.runHeadless(), r.status);
        EXPECT_NEAR(app.engine().time(), r.seconds, 1e-9);
    }
    Options o;
    o.script = write("bad.txt", "wait 1\nwait a while\n");
    App bad(o);
    std::string error;
    EXPECT_FALSE(bad.loadScript(error));
    EXPECT_EQ(error.rfind("script:2: ", 0), 0u) << error;
    // A script file that does not exist must fail the load as well, rather than count as an empty
    // script.
    o.script = (dir / "missing.txt").string();
    App missing(o);
    EXPECT_FALSE(missing.loadScript(error));
    fs::remove_all(dir);
}

// Self-play in a window plays on the App's own engine: the number of players is --players (two without
// it), as headless, and the settings and counts are those of a folder of the run's own, gone after it.
TEST(App, WindowSelfPlayTakesThePlayersAndAFolderOfItsOwn) {
    namespace fs = std::filesystem;
    // Cleared so that a data folder named in the caller's environment cannot settle where this run
    // keeps its files.
    unsetenv("SCALA40_DATA_DIR");
    for (int players : {4, 2}) {
        SCOPED_TRACE(players);
        Options o;
        o.autoplay = true;
        // Only the round of 4 sets the option; the round of 2 leaves it out and so checks the
        // default.
        if (players == 4) o.players = 4;
        // Declared outside the inner scope, because the path is needed once more after the App is
        // gone.
        std::string folder;
        {
            App app(o);
            std::string error;
            ASSERT_TRUE(app.init(error)) << error;
            // No frames are run after this: the number of players and the folder are already
            // settled when the first scene is open.
            app.openFirstScene();
            // A missing scene gives a null pointer here, so the ASSERT below reports it instead of
            // the test crashing.
            GameObject* mgr = app.engine().scene() ? app.engine().scene()->find("MgrGame") : nullptr;
            ASSERT_TRUE(mgr);
            EXPECT_EQ(mgr->getComponent<MgrGame>()->numeroPl, players);
            // The persistent data path lies one level inside the run's own folder, so its parent
            // is the folder to watch, and that one must sit directly in the temporary directory.
            folder = fs::path(app.engine().services().files->persistentDataPath()).parent_path().string();
            EXPECT_EQ(fs::path(folder).parent_path(), fs::temp_directory_path());
            EXPECT_TRUE(fs::exists(folder));
        }
        // Leaving the scope destroyed the App, and that alone has to remove the folder; the test
        // does no cleaning of its own.
        EXPECT_FALSE(fs::exists(folder));
    }
}
