#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

// The debug log: one line per call, sent to standard error only when the run asked for it
// (--log, or SCALA40_LOG=1) and otherwise dropped. It is never shown on screen. The last lines are
// kept in memory either way, so tests can check what a component wrote without capturing stderr.
// No timestamps: the same seed twice gives the same log, byte for byte.
//
// Every line is made safe on the way in, whoever wrote it: control bytes, and bytes that are not
// well-formed UTF-8 or would be C1 controls, become \xHH, so no line can move the terminal's cursor,
// colour it or forge a second line; and a line is cut after kMaxLine bytes with "…". Text from
// outside should still go through printable(), which also caps each piece.
class Log {
public:
    static constexpr std::size_t kDefaultKept = 256;
    static constexpr std::size_t kMaxLine = 1000;

    explicit Log(bool toStderr = false, std::size_t keep = kDefaultKept);

    // Writing
    void write(std::string_view line);
    // A line the person must see even without --log (their settings or games cannot be kept): it goes
    // to standard error either way, as "scala40: " and the line when the log is not shown.
    void warn(std::string_view line);

    // Reading back
    bool toStderr() const { return toStderr_; }
    const std::deque<std::string>& recent() const { return recent_; }
    void clearRecent() { recent_.clear(); }

private:
    bool toStderr_;
    std::size_t keep_;
    std::deque<std::string> recent_;
};

// Whether the run wants the log on stderr: the --log flag, or the environment value of SCALA40_LOG
// (nullptr when unset) being exactly "1".
bool logWanted(bool logFlag, const char* envValue);

// Text from outside (a file, an address, a key) made safe to print: control bytes, backslashes and
// bytes above 0x7e become \xHH, so a log line cannot move the terminal's cursor or forge a second line;
// past maxChars characters of the result the rest is left out and "…" stands for it.
inline constexpr std::size_t kPrintableMax = 200;
std::string printable(std::string_view text, std::size_t maxChars = kPrintableMax);

// What Log::write makes of a line (see Log).
std::string cleanLogLine(std::string_view line);
