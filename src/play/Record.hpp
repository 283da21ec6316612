#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "play/Moves.hpp"
#include "play/Position.hpp"

// A game record: the deal, the players, the rules in force and every move in order, as text, one
// move a line:
//
//   scala40 record 1
//   deal 48213
//   players 4
//   first 1
//   seats person computer computer computer
//   rules opening 40 jokers-per-meld 1 column-max 13 pile-card-back no
//   1 draw
//   1 throw Kd.1
//   2 take
//   2 lay 7a 7b 7c
//   2 layoff 0 7d
//   2 exchange 1 Qc
//   0 undo
//   end winner 2
//
// A move line is the seat, then the move (see toText in Moves.hpp). "undo" takes back the seat's
// last meld, lay-off or joker exchange since its draw. A game dealt other than from its number's own shuffle (tests, fixed deals)
// has a "stock" line with the 108 cards top first before the moves; a hand played under house rules
// has a "house" line naming them, and a hand of a match with seats out an "out" line naming them
// (both after "rules"); "end" says how it ended
// (winner N, no-winner, abandoned) and is missing while a game is under way. Blank lines and lines
// starting with # are ignored.
namespace play {

struct RecordLine {
    int seat = 0;
    bool undo = false;
    Move move;
    bool operator==(const RecordLine&) const = default;
};

struct GameRecord {
    int dealNumber = 0;
    int players = 2;
    int first = 0;
    std::array<bool, 4> person{true, false, false, false};
    std::vector<int> stock;  // top first; empty: the deal number's own shuffle
    std::vector<RecordLine> lines;
    std::string end;  // "winner N", "no-winner", "abandoned"; empty while under way
    HouseRules rules;       // "house" line, missing when none is in force
    unsigned seatsOut = 0;  // "out" line: a match's seats out in this hand, missing when none
    bool operator==(const GameRecord&) const = default;
};

// the house rules as the record's words ("chiusura-in-mano scarto-da-calare ..."), and back
std::string houseWords(const HouseRules& r);
bool parseHouseWords(const std::string& words, HouseRules& out);

inline constexpr int kRecordVersion = 1;
inline constexpr const char* kRulesLine = "opening 40 jokers-per-meld 1 column-max 13 pile-card-back no";

std::string recordText(const GameRecord& r);
// the record, or nullopt and why not (with the line number)
std::optional<GameRecord> parseRecord(const std::string& text, std::string& why);

// The record's first position: its deal.
Position startOf(const GameRecord& r);
// The end line for a position: "winner N", "no-winner", or empty while the game goes on.
std::string endOf(const Position& p);

// Plays a record back: the position after each of its lines (the first entry is the start). Stops
// at the first line the rules refuse, with why.
struct Replay {
    std::vector<Position> positions;
    std::string error;
};
Replay replay(const GameRecord& r);

}  // namespace play
