#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Whole-file reads and replacements for the small files the game keeps (settings, statistics).
//
// A replacement never leaves a half-written file behind: the new contents go to a temporary file
// with a unique name in the same folder (so the rename cannot cross file systems), are flushed to
// the disk, and only then renamed over the old file; the folder is synced so the rename itself
// survives a power cut. On any failure the temporary file is removed and the old file is left as it
// was. A symbolic link at the path is replaced by a plain file, not followed.

// Replaces (or creates) the file at path with contents. The folder must exist. On failure returns
// false and, when error is given, says which step failed.
bool writeFileAtomic(const std::string& path, std::string_view contents, std::string* error = nullptr);

// The whole file, or nullopt when it cannot be read; ec then tells a missing file
// (std::errc::no_such_file_or_directory) from one that exists but cannot be read. Reads as
// readRegularFile does (SafeRead.hpp): regular files only, at most kMaxGameFileBytes.
std::optional<std::string> readFile(const std::string& path, std::error_code* ec = nullptr);

// Whether name (no folder) is one of the temporary names writeFileAtomic makes: "." + file name +
// ".tmp-" + six letters or digits.
bool isAtomicTemporaryName(std::string_view name);
// Removes from folder (not below it) the temporaries that interrupted writes of the named files left,
// and only those: a regular file with the temporary name of one of ownNames, not changed for at least
// minAgeSeconds, so that a write another running copy of the game has under way is left alone; a
// folder given with --data-dir may hold another program's files. The names removed.
std::vector<std::string> removeStaleTemporaries(const std::string& folder, const std::vector<std::string>& ownNames,
                                                int minAgeSeconds = 60);

// mkdir -p: creates the folder and any missing parents with the given mode. True when the folder
// exists afterwards (also when it already did).
bool makeDirectories(const std::string& path, unsigned mode = 0700, std::string* error = nullptr);
