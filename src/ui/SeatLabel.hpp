#pragma once

#include <string>

// The name a seat goes by on the score sheet and the panels: "Tu" for the person (seat 0), then
// "Ovest", "Nord", "Est". The one place seats are named for the person to read.
std::string seatLabel(int seat);
