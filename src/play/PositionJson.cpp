/*
 * Turns a position into one line of JSON by joining strings, from the general fields through the
 * discard pile and the table to the seats. The stock appears only as a count, while every hand is
 * written in full. Table cards have their own helper because they carry a column and sometimes
 * further fields.
 */
#include "play/PositionJson.hpp"

#include "card/CardToken.hpp"
#include "play/CardCodes.hpp"

namespace play {

namespace {

std::string flag(bool b) { return b ? "true" : "false"; }

std::string card(const CardRecord& c) { return "{\"token\":\"" + cardToken(c) + "\"}"; }

std::string cards(const std::vector<CardRecord>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + card(list[i]);
    return out + "]";
}

std::string tableCard(const CardRecord& c, size_t col) {
    std::string out = "{\"token\":\"" + cardToken(c) + "\",\"column\":" + std::to_string(col);
    // A table card such as a 7 ends after its column, so a reader must treat these five fields as
    // optional.
    if (c.valore == CardRecord::VAL_JOLLY || c.valore == 1)
        out += ",\"valoreOrd\":" + std::to_string(c.valoreOrd) + ",\"mySemeOrder\":" + std::to_string(c.mySemeOrder) +
               ",\"valoreOrdFreez\":" + std::to_string(c.valoreOrdFreez) +
               ",\"mySemeOrderFreez\":" + std::to_string(c.mySemeOrderFreez) + ",\"isJollyTris\":" + flag(c.isJollyTris);
    return out + "}";
}

}  // namespace

std::string positionJson(const Position& p) {
    // winner is null both while the game goes on and when it ended without one; over tells the two
    // apart.
    std::string out = "{\"numeroPl\":" + std::to_string(p.players) + ",\"dealNumber\":" + std::to_string(p.dealNumber) +
                      ",\"idxInitPl\":" + std::to_string(p.first) + ",\"idxCurrPl\":" + std::to_string(p.current) +
                      ",\"over\":" + flag(p.over) + ",\"winner\":" + (p.over && p.winner >= 0 ? std::to_string(p.winner) : "null") +
                      ",\"stock\":{\"count\":" + std::to_string(p.stock.size()) + "}";
    // a match's seats out and the house rules, only when there are any (older dumps read the same)
    if (p.seatsOut) out += ",\"seatsOut\":" + std::to_string(p.seatsOut);
    // A mask of 0 means no house rule is in force.
    if (toMask(p.rules)) out += ",\"houseRules\":" + std::to_string(toMask(p.rules));
    if (p.closedInHand) out += ",\"closedInHand\":true";
    out += ",\"discard\":" + cards(p.pile);
    out += ",\"table\":[";
    for (size_t k = 0; k < p.table.size(); ++k) {
        // The std::string is needed because two plain literals cannot be added; the inner loop
        // does without it, as tableCard returns a string.
        out += std::string(k ? "," : "") + "{\"column\":" + std::to_string(k) + ",\"cards\":[";
        for (size_t i = 0; i < p.table[k].size(); ++i) out += (i ? "," : "") + tableCard(p.table[k][i], k);
        out += "]}";
    }
    out += "],\"seats\":[";
    bool firstSeat = true;
    // All four seats are written whatever the number of players, so an entry's index equals its
    // seat number.
    for (int s = 0; s < 4; ++s) {
        const SeatState& st = p.seats[size_t(s)];
        out += std::string(firstSeat ? "" : ",") + "{\"seat\":" + std::to_string(s) + ",\"pescaOK\":" + flag(st.drawn) +
               ",\"aperturaOk\":" + flag(st.opened) + ",\"hand\":" + cards(st.hand) + "}";
        firstSeat = false;
    }
    return out + "]}";
}

}  // namespace play
