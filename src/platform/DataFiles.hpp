#pragma once

#include <string>
#include <string_view>
#include <vector>

class Log;

// The engine's files service: the persistent data path and whole-file line access.
//
// Lines: a line feed, a carriage return or the pair ends a line, and a final line break does not make
// an extra empty line; a leading UTF-8 byte-order mark is skipped. Writing ends every line with a
// line feed and replaces the file atomically (AtomicFile.hpp), creating missing folders (0700) first.
// Failures never stop the caller: they are logged and read as no lines, or written as false.
class DataFiles {
public:
    // persistentDataPath has no trailing '/' (Paths.hpp resolves it). Nothing is created here.
    DataFiles(std::string persistentDataPath, Log& log);

    const std::string& persistentDataPath() const { return dataPath_; }

    // A regular file (or a link to one) exists at path; a folder does not count.
    bool exists(const std::string& path) const;
    // All lines; a missing file gives none, silently; an unreadable one gives none and a log line.
    std::vector<std::string> readAllLines(const std::string& path) const;
    bool writeAllLines(const std::string& path, const std::vector<std::string>& lines);

private:
    std::string dataPath_;
    Log& log_;
};

// The line rule above, on text already read.
std::vector<std::string> splitLines(std::string_view text);
