#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The one way the game reads a file of its own (settings, statistics, saves), and sets a bad one aside.
//
// Only a regular file is read, or a symbolic link to one: a FIFO would block the start for ever and a
// device (/dev/zero, /dev/urandom) would be read until memory runs out, so they are refused without
// a byte read. The file is opened non-blocking and checked again after the open, so one swapped in
// between is refused too, and no more than the cap is read even from a file that grows meanwhile.

enum class ReadStatus {
    ok,
    missing,     // nothing at the path (also a dangling link, or a plain file where a folder should be)
    notRegular,  // a folder, FIFO, socket or device
    tooBig,      // larger than the cap
    unreadable,  // there, but open or read failed (permissions, I/O error)
};

// Far above any settings or statistics file, small enough that reading it costs nothing.
inline constexpr std::size_t kMaxGameFileBytes = std::size_t(1) << 20;

struct FileRead {
    ReadStatus status = ReadStatus::missing;
    std::string text;  // the whole file when ok, else empty
    int error = 0;     // errno-style cause when not ok (EISDIR, EFBIG, ENOENT, ...)

    bool ok() const { return status == ReadStatus::ok; }
    // Why it was not read, in a few words for the log.
    std::string why() const;
};

FileRead readRegularFile(const std::string& path, std::size_t cap = kMaxGameFileBytes);

// Moves a damaged file (whatever it is: a link is moved, not followed) to the first free name of
// path.bad, path.bad.2, path.bad.3, ..., so an earlier one is not lost. The name it now has, or nullopt
// when it could not be moved.
std::optional<std::string> setAsideFile(const std::string& path);
