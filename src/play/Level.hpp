#pragma once

#include <optional>
#include <string_view>

// How well the computer plays a seat. Principiante follows the old rules of thumb, move for move;
// Esperto searches its hand and minds what the other seats have shown.
namespace play {

enum class Level { Principiante = 0, Esperto = 1 };

inline constexpr Level kLevels[] = {Level::Principiante, Level::Esperto};

// the name shown and written ("Principiante", "Esperto")
const char* levelName(Level l);
// a name as written on a command line or in a file, any case; nothing for an unknown one
std::optional<Level> parseLevel(std::string_view text);
// the stored number (0, 1), anything else nothing
std::optional<Level> levelOf(int number);

}  // namespace play
