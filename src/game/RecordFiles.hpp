#pragma once

#include <optional>
#include <string>

#include "play/Record.hpp"

// Game records on disk: one file a game in the folder asked for with --record, named after the deal
// ("partita-48213.rec", then "partita-48213-2.rec", ... for the same deal again), written whole and
// atomically. The folder is made when missing.
namespace RecordFiles {

// the file written, or nullopt with why not
std::optional<std::string> write(const std::string& folder, const play::GameRecord& r, std::string& why);
// the record in a file, or nullopt with why not (unreadable, too large, not a record)
std::optional<play::GameRecord> read(const std::string& path, std::string& why);

}  // namespace RecordFiles
