#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// One query of the rules tool, answered on one line (no newline, no NUL, only printable ASCII but
// for what the rules print). Malformed queries answer "error: " and a reason. What the tool is given
// bounds what it does: a line of at most kMaxQueryLine bytes, at most 108 cards in a list (a longer
// one must repeat a card), at most Scala40::MAX_SEARCH_CARDS for the searches, and a bad token comes
// back cleaned and cut to a few characters.
std::string answerQuery(const std::string& line);

inline constexpr std::size_t kMaxQueryLine = 64 * 1024;

// Reads one line of at most cap bytes (the line feed and a CR before it not counted) into line.
// A longer line is read to its end and thrown away: tooLong, and the next call reads the next line.
enum class LineRead { line, tooLong, end };
LineRead readQueryLine(std::FILE* in, std::string& line, std::size_t cap = kMaxQueryLine);

// What an error answer shows of a token it could not use: at most a few characters, each byte that
// is not plain printable ASCII as \xHH, "..." when cut.
std::string echoToken(std::string_view token);
