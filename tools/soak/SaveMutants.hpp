#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Mutants of a sound saved game (files/partita.sav, see src/game/SaveGame.hpp), for the save-mutant
// soak: bytes flipped, the file cut, lines swapped, doubled or dropped, cards moved between the stock,
// the pile, the seats and the table columns, new and merged columns, the records of jokers and aces
// and the numbers of the game set out of range. Every mutant ends with the hash line made again over
// what it holds, so that it gets past the hash check and into the game's reading and resuming.
namespace mutants {

// FNV-1a 64 of the lines, each closed by a line feed: what the save's end line holds
std::uint64_t hashLines(const std::vector<std::string>& lines);

// The lines before the end line of a save whose end line holds their hash; nullopt for anything else.
std::optional<std::vector<std::string>> bodyOf(const std::string& text);

// body, then "end HASH", each line closed by a line feed
std::string withEndLine(const std::vector<std::string>& body);

struct Mutant {
    std::string text;  // the whole file
    std::string ops;   // what was done, for the report: "move-card seat 1 -> col 0; flip-byte 212"
};

// One to three mutations of body, drawn from seed alone: the same seed gives the same mutant.
Mutant mutate(const std::vector<std::string>& body, std::uint64_t seed);

}  // namespace mutants
