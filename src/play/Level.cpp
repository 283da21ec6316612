/*
 * Turns a level into its name and back from a name or stored number; both readers walk kLevels, so
 * a new level is recognised only once listed there.
 */
#include "play/Level.hpp"

#include <cctype>
#include <string>

namespace play {

const char* levelName(Level l) { return l == Level::Esperto ? "Esperto" : "Principiante"; }

std::optional<Level> parseLevel(std::string_view text) {
    std::string lower;
    // The cast matters because tolower is undefined for negative char values.
    for (char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (Level l : kLevels) {
        std::string name;
        for (const char* p = levelName(l); *p; ++p) name += char(std::tolower(static_cast<unsigned char>(*p)));
        if (lower == name) return l;
    }
    return std::nullopt;
}

std::optional<Level> levelOf(int number) {
    for (Level l : kLevels)
        if (int(l) == number) return l;
    return std::nullopt;
}

}  // namespace play
