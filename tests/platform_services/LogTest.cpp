#include "platform/Log.hpp"

#include <gtest/gtest.h>

TEST(Log, StderrOnlyWhenAsked) {
    for (bool on : {false, true}) {
        Log log(on);
        testing::internal::CaptureStderr();
        log.write("PARTITA N° 1");
        log.write("Ads Can Show: False");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, on ? "PARTITA N° 1\nAds Can Show: False\n" : "");
        EXPECT_EQ(log.recent().size(), 2u);
    }
}

TEST(Log, KeepsOnlyTheLastLines) {
    Log log(false, 3);
    for (const char* s : {"a", "b", "c", "d", "e"})
        log.write(s);
    EXPECT_EQ(std::vector<std::string>(log.recent().begin(), log.recent().end()),
              (std::vector<std::string>{"c", "d", "e"}));
}

TEST(Log, Wanted) {
    struct Case {
        bool flag;
        const char* env;
        bool wanted;
    };
    const Case cases[] = {{false, nullptr, false}, {true, nullptr, true}, {false, "1", true}, {true, "0", true},
                          {false, "0", false},     {false, "", false},    {false, "yes", false}};
    for (const auto& c : cases)
        EXPECT_EQ(logWanted(c.flag, c.env), c.wanted) << c.flag << " " << (c.env ? c.env : "(unset)");
}

TEST(Log, PrintableDefusesOutsideText) {
    EXPECT_EQ(printable("https://example.com/p"), "https://example.com/p");
    EXPECT_EQ(printable("a\nb"), "a\\x0ab");
    EXPECT_EQ(printable("\x1b[2J"), "\\x1b[2J");
    EXPECT_EQ(printable("back\\slash"), "back\\x5cslash");
    EXPECT_EQ(printable(std::string("\0\xff", 2)), "\\x00\\xff");
}
