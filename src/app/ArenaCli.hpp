#pragma once

#include "app/Options.hpp"

// --arena A B [--players 2|4] [--deals N] [--seed S] [--threads N]: the two levels measured against
// each other on positions alone, progress on standard error, the report on standard output. Ends with
// 0, or 7 when a game broke the rules (the deal and the move on standard error).
inline constexpr int kArenaFailed = 7;
int runArena(const Options& o);
