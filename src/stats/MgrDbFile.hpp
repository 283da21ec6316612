#pragma once

#include <string>
#include <vector>

class DataFiles;
class Log;

// The person's statistics, one small text file per table size: "stati2" for two-player games,
// "stati3" for three, "stati4" for every other value of typeStat; a match ("Partita a punti") counts
// in a file of its own per table size, "statiPunti2", "statiPunti3" and "statiPunti4", under typeStat
// kMatch + players (lines: matches started, won, lost). Five decimal lines, one counter each: 1 games started,
// 2 won, 3 lost, 4 and 5 reserved (carried over unchanged). The files lie in the folder that holds
// the persistent data folder. Nothing is kept in memory: every read loads the file anew and every
// change rewrites it whole, atomically.
class MgrDbFile {
public:
    static constexpr int NUM_MAX_FILE = 5;

    static int getStatistiche(DataFiles& files, int typeStat, int key);
    // A file that cannot be read, is empty, or has a counter line (1 to 3) that is not a number is
    // first moved aside to <file>.bad (.bad.2, ...; said on log when given) and then written anew
    // with such counters as 0; if it cannot be moved aside it is left untouched and this count is
    // lost instead of the file.
    static void incrStatistiche(DataFiles& files, int typeStat, int key, Log* log = nullptr);
    static std::vector<std::string> loadStatistiche(DataFiles& files, const std::string& nome);

    // where the file of a mode lies
    static std::string pathFor(const DataFiles& files, const std::string& nome);
    static constexpr int kMatch = 10;
    static int typeFor(int players, bool match) { return (match ? kMatch : 0) + (players == 2 || players == 3 ? players : 4); }
    static std::string fileNameFor(int typeStat) {
        const bool match = typeStat > kMatch;
        const int n = match ? typeStat - kMatch : typeStat;
        const std::string size = n == 2 || n == 3 ? std::to_string(n) : "4";
        return (match ? "statiPunti" : "stati") + size;
    }
};
