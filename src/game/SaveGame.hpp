#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

class DataFiles;
class Log;

// The game under way, as saved after every move that has settled: enough to put every card back
// where it was and to go on from there. Codes are card codes 1..108; lists top first for the stock,
// bottom first for the pile, in row order for the hands.
struct SavedCard {
    int code = 0;
    // a table joker's or ace's record (what it stands for, live and as laid)
    int valoreOrd = -1, mySemeOrder = -1, valoreOrdFreez = -1, mySemeOrderFreez = -1;
    bool isJollyTris = false;
    bool operator==(const SavedCard&) const = default;
};

struct SavedSeat {
    bool opened = false;  // aperturaOk
    bool drawn = false;   // pescaOK
    std::vector<int> hand;
    std::vector<int> thrown, taken;  // what it threw and took from the pile, as the computer remembers
    bool operator==(const SavedSeat&) const = default;
};

struct SavedGame {
    int dealNumber = 0;
    int numeroPl = 2;
    int idxInitPl = 0;
    int idxCurrPl = 0;
    int numeroTurni = 0;
    std::vector<int> stock, pile;
    std::array<SavedSeat, 4> seats;
    std::vector<std::vector<SavedCard>> table;
    int taken = 0;  // the card the seat in turn took from the pile in this turn, 0 none
    bool operator==(const SavedGame&) const = default;
};

// The save file, files/partita.sav: a text file, one item a line, card tokens as CardToken writes
// them, closed by a line with a hash of what comes before, so that a truncated or damaged file is
// known as such. A save that does not read, or does not hold each of the 108 cards exactly once, is
// set aside (partita.sav.bad) with a log line and counts as no save.
namespace SaveGame {

inline constexpr int kVersion = 1;
inline constexpr const char* kFileName = "partita.sav";

std::string path(const DataFiles& files);
std::vector<std::string> toLines(const SavedGame& g);
// the game, or nullopt and why not
std::optional<SavedGame> fromLines(const std::vector<std::string>& lines, std::string& why);
// what is wrong with the cards and seats of g; empty when every card is there exactly once
std::string check(const SavedGame& g);

// a save that reads and is sound (a damaged one is set aside here)
bool exists(DataFiles& files, Log* log = nullptr);
std::optional<SavedGame> load(DataFiles& files, Log* log = nullptr);
bool write(DataFiles& files, const SavedGame& g);
void remove(DataFiles& files);
// moves the save aside as partita.sav.bad (a save that reads but gives no sound table); the name kept
std::optional<std::string> setAside(DataFiles& files);
// "4 giocatori - partita n. 48213 - turno 7", for the menu
std::string summary(const SavedGame& g);

}  // namespace SaveGame
