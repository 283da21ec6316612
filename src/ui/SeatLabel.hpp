#pragma once

#include <string>

class MgrGame;

// The name a seat goes by on the score sheet, the panels, the log and the voice: "Tu" for the
// person (seat 0), then the name the table's plate shows (the game's seatNames), or "Ovest",
// "Nord", "Est" where a game has none. The one place seats are named for the person to read.
std::string seatLabel(const MgrGame* mgr, int seat);
