/*
 * Seat 0 skips seatNames; a null game or an empty name falls back to the translated word.
 */
#include "ui/SeatLabel.hpp"

#include "game/MgrGame.hpp"
#include "platform/I18n.hpp"

std::string seatLabel(const MgrGame* mgr, int seat) {
    static const char* const kCompass[4] = {N_("Tu"), N_("Ovest"), N_("Nord"), N_("Est")};
    if (seat < 0 || seat > 3) return "?";
    if (seat > 0 && mgr && !mgr->seatNames[size_t(seat)].empty()) return mgr->seatNames[size_t(seat)];
    return tr(kCompass[seat]);
}
