#pragma once

#include <string>
#include <vector>

#include "card/CardRecord.hpp"

// A match to a limit of points: after each hand every seat that did not close adds the points left in
// its hand; a seat over the limit is out, and the last seat left wins.
namespace play {

// The house rules a game is played under. All off is the single hand as it has always been played.
struct HouseRules {
    bool chiusuraInMano = false;     // a seat not yet opened may lay its whole hand in one turn; points double
    bool scartoDaCalare = false;     // a card taken from the pile must be used in the same turn
    bool noScartoCheAttacca = false; // a card that could be laid off may not be thrown, the last excepted
    bool jollyScopertoRimesso = false;  // a joker turned up as the first discard goes back into the stock
    bool operator==(const HouseRules&) const = default;
};
// the federation's rules, the match's defaults
inline constexpr HouseRules kFederationRules{true, true, true, true};
// as a bit mask (1 chiusura in mano, 2 scarto da calare, 4 no scarto che attacca, 8 jolly rimesso)
int toMask(const HouseRules& r);
HouseRules fromMask(int mask);

// points left in a hand: ace 11, 2..9 their value, figures 10, joker 25
int cardPoints(const CardRecord& c);
int handPoints(const std::vector<CardRecord>& hand);

inline constexpr int kLimits[] = {101, 201};
bool validLimit(int limit);

// The score sheet: one row a hand, one column a seat (0..3, as the position's seats).
struct MatchSheet {
    int limit = 101;
    int players = 2;
    std::vector<std::vector<int>> hands;  // hands[h][seat]: points scored in hand h (0 for the closer and seats out)
    std::vector<int> closer;              // closer[h]: the seat that closed hand h, -1 when the stock ran out
    std::vector<bool> doubled;            // doubled[h]: hand h closed "in mano", its points counted twice
    std::vector<int> totals = std::vector<int>(4, 0);
    std::vector<int> outAtHand = std::vector<int>(4, -1);  // the hand after which a seat went out, -1 still in
    bool operator==(const MatchSheet&) const = default;
};

bool seatPlays(const MatchSheet& m, int seat);  // in the table's seating (two, three or four players)
bool isOut(const MatchSheet& m, int seat);
std::vector<int> seatsIn(const MatchSheet& m);
bool matchOver(const MatchSheet& m);  // at most one seat left
int matchWinner(const MatchSheet& m); // the last seat left, -1 while the match goes on (or nobody is left)

// Adds a hand: left[seat] are the points left in each seat's hand (ignored for the closer and seats
// out). Seats whose total passes the limit go out after this hand.
void addHand(MatchSheet& m, const std::vector<int>& left, int closer, bool doubled);

// The seat that begins the next hand: the next seat still in after the one that began this hand.
int nextFirstSeat(const MatchSheet& m, int firstOfThisHand);

// The running totals after each hand, for the sheet's chart: rows[h][seat].
std::vector<std::vector<int>> runningTotals(const MatchSheet& m);

// The sheet as text lines (for the save and the record) and back; parse returns false on anything
// malformed, leaving out untouched.
std::vector<std::string> sheetLines(const MatchSheet& m);
bool parseSheet(const std::vector<std::string>& lines, MatchSheet& out);

}  // namespace play
