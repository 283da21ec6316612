#include "ui/SeatLabel.hpp"

std::string seatLabel(int seat) {
    static const char* const kNames[4] = {"Tu", "Ovest", "Nord", "Est"};
    return seat >= 0 && seat < 4 ? kNames[seat] : "?";
}
