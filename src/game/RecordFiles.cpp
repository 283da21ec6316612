/*
 * Stores a game record under a name not yet in use and reads one back; both ways report failure as
 * nullopt with the reason in why.
 */
#include "game/RecordFiles.hpp"

#include <sys/stat.h>

#include "platform/AtomicFile.hpp"
#include "platform/SafeRead.hpp"

namespace RecordFiles {

std::optional<std::string> write(const std::string& folder, const play::GameRecord& r, std::string& why) {
    if (!makeDirectories(folder, 0700, &why)) return std::nullopt;
    const std::string base = folder + "/partita-" + std::to_string(r.dealNumber);
    std::string path = base + ".rec";
    // lstat looks at the name itself, so a link counts as taken even when its target is gone.
    struct stat st {};
    // a name taken (by another game of the same deal) moves on to the next number
    for (int k = 2; ::lstat(path.c_str(), &st) == 0; ++k) {
        // With the plain name and numbers 2 to 9999, one deal can have 9999 records.
        if (k > 9999) return why = "troppe registrazioni della partita " + std::to_string(r.dealNumber), std::nullopt;
        path = base + "-" + std::to_string(k) + ".rec";
    }
    if (!writeFileAtomic(path, play::recordText(r), &why)) return std::nullopt;
    return path;
}

std::optional<play::GameRecord> read(const std::string& path, std::string& why) {
    const FileRead in = readRegularFile(path);
    if (!in.ok()) return why = in.why(), std::nullopt;
    return play::parseRecord(in.text, why);
}

}  // namespace RecordFiles
