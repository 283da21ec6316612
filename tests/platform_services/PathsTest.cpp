/*
 * These tests give resolvePaths() the command-line flag, the environment values and the account's
 * home as plain data, so the real environment plays no part except for the current folder. The
 * result holds either three paths or an error text. The table covers the order in which the
 * sources are tried and which bad values are passed over or refused; the later tests cover
 * relative folders and the wording of the errors.
 */
#include "platform/Paths.hpp"

#include <filesystem>
#include <gtest/gtest.h>

using Opt = std::optional<std::string>;

TEST(Paths, Resolution) {
    struct Case {
        const char* name;
        // Rows that list five values leave the account's home unset.
        PathInputs in;  // flag, env, XDG_CONFIG_HOME, XDG_DATA_HOME, HOME, the account's home
        const char* prefs;  // nullptr: an error is expected
        const char* data;
        const char* stats;
    };
    const Opt none;
    // Empty and relative values are not treated alike. An empty env counts as unset, but an empty
    // flag is an error even when env holds /b. A relative XDG folder gives way to the default
    // under HOME, while a relative HOME is an error even when the account's home is /p. With /c as
    // the config folder alone, the settings file could be placed, but the data folder still needs
    // a home, so the whole result is an error.
    const Case cases[] = {
        {"flag", {"/d", none, "/c", "/s", "/h"}, "/d/prefs.txt", "/d/files", "/d"},
        {"flag with trailing slash", {"/d//", none, none, none, "/h"}, "/d/prefs.txt", "/d/files", "/d"},
        {"flag normalised", {"/a/./b/../c", none, none, none, none}, "/a/c/prefs.txt", "/a/c/files", "/a/c"},
        {"flag beats env", {"/a", "/b", none, none, "/h"}, "/a/prefs.txt", "/a/files", "/a"},
        {"env", {none, "/b", "/c", "/s", "/h"}, "/b/prefs.txt", "/b/files", "/b"},
        {"empty env is unset", {none, "", none, none, "/h"},
         "/h/.config/scala40/prefs.txt", "/h/.local/share/scala40/files", "/h/.local/share/scala40"},
        {"defaults", {none, none, none, none, "/h"},
         "/h/.config/scala40/prefs.txt", "/h/.local/share/scala40/files", "/h/.local/share/scala40"},
        {"XDG", {none, none, "/c", "/s", "/h"}, "/c/scala40/prefs.txt", "/s/scala40/files", "/s/scala40"},
        {"XDG without HOME", {none, none, "/c", "/s", none}, "/c/scala40/prefs.txt", "/s/scala40/files", "/s/scala40"},
        {"one XDG, the other default", {none, none, none, "/s/", "/h"},
         "/h/.config/scala40/prefs.txt", "/s/scala40/files", "/s/scala40"},
        {"relative XDG ignored", {none, none, "rel", "", "/h"},
         "/h/.config/scala40/prefs.txt", "/h/.local/share/scala40/files", "/h/.local/share/scala40"},
        {"no HOME", {none, none, none, none, none}, nullptr, nullptr, nullptr},
        {"empty HOME", {none, none, none, none, ""}, nullptr, nullptr, nullptr},
        {"relative HOME", {none, none, none, none, "home/me"}, nullptr, nullptr, nullptr},
        {"HOME needed for the data folder", {none, none, "/c", none, none}, nullptr, nullptr, nullptr},
        // HOME unset or empty: the account's home folder from the password database
        {"no HOME, the account's home", {none, none, none, none, none, "/p"},
         "/p/.config/scala40/prefs.txt", "/p/.local/share/scala40/files", "/p/.local/share/scala40"},
        {"empty HOME, the account's home", {none, none, "/c", none, "", "/p"},
         "/c/scala40/prefs.txt", "/p/.local/share/scala40/files", "/p/.local/share/scala40"},
        {"HOME beats the account's home", {none, none, none, none, "/h", "/p"},
         "/h/.config/scala40/prefs.txt", "/h/.local/share/scala40/files", "/h/.local/share/scala40"},
        {"a relative HOME is not replaced", {none, none, none, none, "home/me", "/p"}, nullptr, nullptr, nullptr},
        {"a relative account home", {none, none, none, none, none, "p"}, nullptr, nullptr, nullptr},
        {"empty flag", {"", "/b", none, none, "/h"}, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        PathsResult r = resolvePaths(c.in);
        // A null prefs marks a row that must fail. The loop goes on to the next row before r.paths
        // is read, as there are no paths to look at.
        if (!c.prefs) {
            EXPECT_FALSE(r.ok()) << c.name;
            EXPECT_FALSE(r.error.empty()) << c.name;
            continue;
        }
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error;
        EXPECT_EQ(r.paths->prefsFile, c.prefs) << c.name;
        EXPECT_EQ(r.paths->persistentDataPath, c.data) << c.name;
        EXPECT_EQ(r.paths->statisticsDir, c.stats) << c.name;
        // The statistics code finds its folder by cutting the data path at its last '/'.
        const std::string& d = r.paths->persistentDataPath;
        // For /d/files the last slash is at index 2, so the cut gives /d. A data path ending in a
        // slash would break this, which is why the rows with trailing slashes matter.
        EXPECT_EQ(d.substr(0, d.rfind('/')), r.paths->statisticsDir) << c.name;
    }
}

TEST(Paths, RelativeDataDirIsTakenFromTheCurrentFolder) {
    PathsResult r = resolvePaths({"run/data/", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    ASSERT_TRUE(r.ok()) << r.error;
    // The expected paths are built from the folder the test happens to run in, so it can be
    // started from anywhere. The trailing slash of the input must be gone from the result.
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(r.paths->statisticsDir, cwd + "/run/data");
    EXPECT_EQ(r.paths->persistentDataPath, cwd + "/run/data/files");
}

// The message says what is missing: an unset HOME is not called relative.
TEST(Paths, TheMessageSaysWhyHomeWillNotDo) {
    const Opt none;
    // The messages are Italian and matched by a fragment, so the rest of the wording may change,
    // but these fragments have to stay in step with resolvePaths().
    EXPECT_NE(resolvePaths({none, none, none, none, none, none}).error.find("HOME non è impostata"), std::string::npos);
    EXPECT_NE(resolvePaths({none, none, none, none, "rel", none}).error.find("non indica una cartella assoluta"),
              std::string::npos);
    // Whatever the reason, the message must also name the option that gets the user past the
    // problem.
    for (const PathInputs& in : {PathInputs{none, none, none, none, none, none}, PathInputs{none, none, none, none, "rel", none}})
        EXPECT_NE(resolvePaths(in).error.find("--data-dir"), std::string::npos);
}
