#pragma once

#include <string>

// --replay FILE --headless [--dump-moves]: plays a game record back on positions alone. With
// --dump-moves one JSON line for the deal and one after each move (the move's number, its seat and
// its text, then the state in the dump's names). Ends with 0 when the record replays to its end, 6
// with the reason on standard error when it cannot be read or a move is refused.
inline constexpr int kReplayFailed = 6;
int runReplayHeadless(const std::string& file, bool dumpMoves);
