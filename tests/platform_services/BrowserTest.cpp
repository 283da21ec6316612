#include "platform/Browser.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "TempDir.hpp"
#include "platform/Log.hpp"

using Argv = std::vector<std::string>;

namespace {

struct RecordingLauncher : ProcessLauncher {
    bool launch(const Argv& argv) override {
        launched.push_back(argv);
        return succeed;
    }
    std::vector<Argv> launched;
    bool succeed = true;
};

// Polls reap() until every child is collected; false if one is still running after two seconds.
bool reapAll(SpawnLauncher& launcher) {
    // 200 rounds with a 10 ms sleep give the two seconds. The count is checked again after reap(),
    // so the round that collects the last child does not sleep.
    for (int i = 0; i < 200 && launcher.running() > 0; ++i) {
        launcher.reap();
        if (launcher.running() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return launcher.running() == 0;
}

}  // namespace

TEST(Browser, OpensOnlyPlainWebAddresses) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The NUL case passes its length: 20 characters up to the last slash, then the NUL and the x,
    // make 22. Without the length the string would end at the NUL and become a valid address.
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/Privacy?lang=it&v=2#top", true},
        {"http://[::1]:8080/p", true},
        {"https://example.com/a%20b", true},
        {"", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"https://?q", false},
        {"https:/example.com", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:a@example.com", false},
        {"--help", false},
        {" https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com\n--help", false},
        {"https://example.com\t", false},
        {"https://example.com\x7f", false},
        {"https://example.com/\x1b[2J", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://ex\xc3\xa9mple.com", false},
    };
    for (const auto& c : cases) {
        // A new launcher and log for each case let the checks below count from zero.
        RecordingLauncher launcher;
        Log log;
        Browser browser(launcher, log);
        const std::string shown = printable(c.url);
        EXPECT_EQ(browser.openUrl(c.url), c.opens) << shown;
        if (c.opens) {
            // ASSERT rather than EXPECT, because the next line indexes the first entry and an
            // empty list must not get that far.
            ASSERT_EQ(launcher.launched.size(), 1u) << shown;
            EXPECT_EQ(launcher.launched[0], (Argv{"xdg-open", c.url})) << shown;
            EXPECT_TRUE(log.recent().empty()) << shown;
        } else {
            EXPECT_TRUE(launcher.launched.empty()) << shown;
            ASSERT_EQ(log.recent().size(), 1u) << shown;
            // The refused address shows in the log, but cannot break the line or drive the terminal.
            for (unsigned char ch : log.recent()[0])
                EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << shown;
        }
    }
}

TEST(Browser, LauncherFailureIsReported) {
    RecordingLauncher launcher;
    launcher.succeed = false;
    Log log;
    Browser browser(launcher, log);
    EXPECT_FALSE(browser.openUrl("https://example.com"));
}

TEST(SpawnLauncher, PassesArgumentsWithoutAShellAndReapsTheChild) {
    TempDir dir;
    Log log;
    SpawnLauncher launcher(log);
    // A shell would run the substitution and split at the ';'.
    const std::string name = "a b;c $(echo d) `e` *";
    ASSERT_TRUE(launcher.launch({"touch", dir / name}));
    // The file is looked for only after the child has been collected; before that, touch may not
    // have made it yet.
    EXPECT_TRUE(reapAll(launcher));
    EXPECT_EQ(dir.names(), Argv{name});
    EXPECT_TRUE(log.recent().empty());
}

TEST(SpawnLauncher, ReportsWhatWentWrong) {
    Log log;
    SpawnLauncher launcher(log);
    EXPECT_FALSE(launcher.launch({"scala40-no-such-program"}));
    EXPECT_FALSE(launcher.launch({}));
    EXPECT_EQ(launcher.running(), 0u);
    // Two launches failed but one line is expected, so one of the two refusals is silent.
    ASSERT_EQ(log.recent().size(), 1u);
    EXPECT_NE(log.recent()[0].find("cannot start"), std::string::npos);

    // This program starts properly and exits with 1, so launch() succeeds and the failure is
    // logged only when the child is reaped.
    ASSERT_TRUE(launcher.launch({"false"}));
    EXPECT_TRUE(reapAll(launcher));
    ASSERT_EQ(log.recent().size(), 2u);
    EXPECT_NE(log.recent()[1].find("status 1"), std::string::npos) << log.recent()[1];
}

TEST(SpawnLauncher, ReapNeverWaits) {
    Log log;
    SpawnLauncher launcher(log);
    ASSERT_TRUE(launcher.launch({"sleep", "2"}));
    auto start = std::chrono::steady_clock::now();
    launcher.reap();
    // The child sleeps for two seconds, so a reap() that waited for it would go well past 500 ms.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(launcher.running(), 1u);
}
