#include "ui/SeatLabel.hpp"

#include "platform/I18n.hpp"

std::string seatLabel(int seat) {
    static const char* const kNames[4] = {N_("Tu"), N_("Ovest"), N_("Nord"), N_("Est")};
    return seat >= 0 && seat < 4 ? tr(kNames[seat]) : "?";
}
