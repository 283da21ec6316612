#include "stats/MgrDbFile.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/DataFiles.hpp"
#include "platform/Log.hpp"

namespace {

// started, won, lost: the lines the game reads
constexpr size_t kCounters = 3;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// A counter line: blanks around it and a leading sign are accepted; anything else, an empty line or
// a number beyond an int is not a counter.
std::optional<int> parseCounter(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > 1LL + std::numeric_limits<int>::max()) return std::nullopt;
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return int(v);
}

}  // namespace

std::string MgrDbFile::pathFor(const DataFiles& files, const std::string& nome) {
    std::string data = files.persistentDataPath();
    while (data.size() > 1 && data.back() == '/') data.pop_back();
    const auto slash = data.rfind('/');
    if (slash == std::string::npos) return nome;  // a bare folder name: its parent is the working folder
    if (slash == 0) return "/" + nome;
    return data.substr(0, slash) + "/" + nome;
}

std::vector<std::string> MgrDbFile::loadStatistiche(DataFiles& files, const std::string& nome) {
    DataFiles::ReadResult r = files.readLines(pathFor(files, nome));
    if (r.status == ReadStatus::missing) return std::vector<std::string>(NUM_MAX_FILE, "0");
    return std::move(r.lines);
}

int MgrDbFile::getStatistiche(DataFiles& files, int typeStat, int key) {
    if (key < 1) return 0;
    const std::vector<std::string> lines = loadStatistiche(files, fileNameFor(typeStat));
    if (size_t(key) > lines.size()) return 0;
    return parseCounter(lines[size_t(key) - 1]).value_or(0);
}

void MgrDbFile::incrStatistiche(DataFiles& files, int typeStat, int key, Log* log) {
    if (key < 1) return;
    const std::string path = pathFor(files, fileNameFor(typeStat));
    // another copy of the game counting between our read and our write would lose its count
    const FileLock::Guard guard = files.lock();
    DataFiles::ReadResult r = files.readLines(path);
    const bool there = r.status != ReadStatus::missing;
    std::vector<std::string> lines = there ? std::move(r.lines) : std::vector<std::string>(NUM_MAX_FILE, "0");
    // Not read at all (a folder, too big, unreadable), or read and empty: ours always hold five lines.
    bool damaged = there && (!r.ok() || lines.empty());
    const size_t needed = std::max(size_t(NUM_MAX_FILE), size_t(key));
    if (lines.size() < needed) lines.resize(needed, "0");
    // The counters the game reads are rewritten as they read, so one that is not a number becomes 0
    // once, rather than the damage being found and kept again at every increment. The records
    // (lines 4 and 5) and any lines beyond are read by nobody and go back exactly as they were.
    for (size_t i = 0; i < kCounters; ++i) {
        if (parseCounter(lines[i])) continue;
        damaged = true;
        lines[i] = "0";
    }
    std::string& line = lines[size_t(key) - 1];
    const std::optional<int> v = parseCounter(line);
    if (!v) damaged = true;
    int value = v.value_or(0);
    // counters only grow: one that has reached the top stays there
    if (value < std::numeric_limits<int>::max()) ++value;
    line = std::to_string(value);

    // Keep a damaged file before it is overwritten, so no count goes without a trace; one that
    // cannot be kept is left as it is (the files service has said so) and this count is lost instead.
    if (damaged && there) {
        const std::optional<std::string> kept = files.setAside(path);
        if (!kept) return;
        if (log)
            log->write("stats: " + printable(path) + " was damaged; kept as " + printable(*kept) +
                       ", counting goes on");
    }
    // A failed write is logged by the files service; the game goes on either way.
    files.writeAllLines(path, lines);
}
