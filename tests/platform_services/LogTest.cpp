/*
 * Lines written to the Log are followed to both places they can go: stderr, if switched on, and
 * the list of recent lines kept in memory. The tests also cover the cleaning of text from outside,
 * which printable() does for a single value and write() does for a whole line. Both replace unsafe
 * bytes with a four-character escape and mark a cut with an ellipsis, but they differ on the
 * backslash and in their length limits.
 */
#include "platform/Log.hpp"

#include <gtest/gtest.h>

TEST(Log, StderrOnlyWhenAsked) {
    for (bool on : {false, true}) {
        Log log(on);
        // Capturing has to begin before the first write, and GetCapturedStderr() ends it.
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
    // The kept lines are copied into a vector to be compared, oldest first.
    EXPECT_EQ(std::vector<std::string>(log.recent().begin(), log.recent().end()),
              (std::vector<std::string>{"c", "d", "e"}));
}

TEST(Log, Wanted) {
    struct Case {
        bool flag;
        const char* env;
        bool wanted;
    };
    // The flag wins over the variable, so true with "0" is still wanted. Without the flag, "1" is
    // the one value here that turns logging on.
    const Case cases[] = {{false, nullptr, false}, {true, nullptr, true}, {false, "1", true}, {true, "0", true},
                          {false, "0", false},     {false, "", false},    {false, "yes", false}};
    for (const auto& c : cases)
        EXPECT_EQ(logWanted(c.flag, c.env), c.wanted) << c.flag << " " << (c.env ? c.env : "(unset)");
}

TEST(Log, PrintableDefusesOutsideText) {
    EXPECT_EQ(printable("https://example.com/p"), "https://example.com/p");
    EXPECT_EQ(printable("a\nb"), "a\\x0ab");
    EXPECT_EQ(printable("\x1b[2J"), "\\x1b[2J");
    // The backslash is escaped too, so that a literal \x0a in the input cannot be mistaken for an
    // escaped line feed.
    EXPECT_EQ(printable("back\\slash"), "back\\x5cslash");
    EXPECT_EQ(printable(std::string("\0\xff", 2)), "\\x00\\xff");
}

// A line carrying text from a file must not reach the terminal raw, whoever wrote it: one line out
// for one line in, no control byte, and a bounded length.
TEST(Log, EveryLineIsCleanedAndCapped) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // The last case shows that write() leaves backslashes alone; otherwise text already passed
    // through printable() would be escaped twice. The split literal after \x9b keeps the 2 from
    // being read as another hex digit.
    const Case cases[] = {
        {"forged second line and colour", "asset missing: Png/x\nFORGED \x1b[31mred", "asset missing: Png/x\\x0aFORGED \\x1b[31mred"},
        {"carriage return, tab, DEL", "a\rb\tc\x7f", "a\\x0db\\x09c\\x7f"},
        {"well-formed UTF-8 stays", "PARTITA N\xC2\xB0 1 \xE2\x80\xA6", "PARTITA N\xC2\xB0 1 \xE2\x80\xA6"},
        {"invalid UTF-8 and a C1 control", "\xff\xC2\x9b" "2J \xC3", "\\xff\\xc2\\x9b2J \\xc3"},
        {"a printable() text is left as it is", printable("x\ny"), "x\\x0ay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log log(true);
        testing::internal::CaptureStderr();
        log.write(c.in);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.out + "\n");
        EXPECT_EQ(log.recent().back(), c.out);
    }

    const std::string cut = "\xE2\x80\xA6";
    Log log;
    log.write("asset missing: " + std::string(1 << 20, 'x'));
    // The limit counts the text before the mark, so the full line is three bytes longer than
    // kMaxLine.
    EXPECT_EQ(log.recent().back().size(), Log::kMaxLine + cut.size());
    EXPECT_TRUE(log.recent().back().ends_with("x" + cut));
    log.write(std::string(2000, '\n'));  // escapes are never cut in half
    EXPECT_EQ(log.recent().back(), [&] {
        std::string s;
        // Each line feed becomes four characters, so kMaxLine / 4 whole escapes fit.
        for (std::size_t i = 0; i < Log::kMaxLine / 4; ++i) s += "\\x0a";
        return s + cut;
    }());
}

TEST(Log, PrintableCapsOutsideText) {
    const std::string cut = "\xE2\x80\xA6";
    EXPECT_EQ(printable(std::string(1 << 20, 'v')), std::string(kPrintableMax, 'v') + cut);
    // Text of exactly the limit is not cut and gets no mark.
    EXPECT_EQ(printable(std::string(kPrintableMax, 'v')), std::string(kPrintableMax, 'v'));
    // 199 plain characters and a byte that needs four: the escape does not fit, so it goes whole
    EXPECT_EQ(printable(std::string(kPrintableMax - 1, 'v') + "\n"), std::string(kPrintableMax - 1, 'v') + cut);
}
