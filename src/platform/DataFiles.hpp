#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileLock.hpp"
#include "platform/SafeRead.hpp"

class Log;

// The engine's files service: the persistent data path and whole-file line access.
//
// Lines: a line feed, a carriage return or the pair ends a line, and a final line break does not make
// an extra empty line; a leading UTF-8 byte-order mark is skipped. Writing ends every line with a
// line feed and replaces the file atomically (AtomicFile.hpp), creating missing folders (0700) first.
// Failures never stop the caller: they are logged and read as no lines, or written as false.
// Reading goes through readRegularFile (SafeRead.hpp): a FIFO, a device or a file over 1 MiB is not
// read; readLines tells the caller so, and setAside keeps such a file before it is rewritten.
class DataFiles {
public:
    // persistentDataPath has no trailing '/' (Paths.hpp resolves it). Nothing is created here.
    // lockFile: the data folder's lock (FileLock.hpp) that lock() takes; none when empty.
    DataFiles(std::string persistentDataPath, Log& log, std::string lockFile = {});

    const std::string& persistentDataPath() const { return dataPath_; }

    // A regular file (or a link to one) exists at path; a folder does not count.
    bool exists(const std::string& path) const;
    // All lines; a missing file gives none, silently; an unreadable one gives none and a log line.
    std::vector<std::string> readAllLines(const std::string& path) const;
    bool writeAllLines(const std::string& path, const std::vector<std::string>& lines);

    // The lines and how the read went: ok, missing (no lines, not logged), or a file that is there
    // but was not read (notRegular, tooBig, unreadable; no lines, logged).
    struct ReadResult {
        ReadStatus status = ReadStatus::missing;
        std::vector<std::string> lines;
        bool ok() const { return status == ReadStatus::ok; }
        // there, but not usable as it is: worth keeping aside before the file is written anew
        bool damaged() const { return status != ReadStatus::ok && status != ReadStatus::missing; }
    };
    ReadResult readLines(const std::string& path) const;
    // Moves a damaged file to path.bad (path.bad.2, ... when that is taken, as the settings do), so
    // that writing the path afresh loses nothing. The name it is kept under, or nullopt when it could
    // not be moved (logged). The caller says in its own log line why the file was damaged.
    std::optional<std::string> setAside(const std::string& path);

    // The data folder's lock, for a read-change-write that another copy of the game must not cut
    // into; a guard that holds nothing when there is no lock file or it cannot be had (logged).
    [[nodiscard]] FileLock::Guard lock() { return lock_.take(); }
    FileLock& folderLock() { return lock_; }

private:
    std::string dataPath_;
    Log& log_;
    FileLock lock_;
    bool warned_ = false;
};

// The line rule above, on text already read.
std::vector<std::string> splitLines(std::string_view text);
