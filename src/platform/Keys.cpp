/*
 * Converts key presses to and from their text names through one shared table. Names outside the
 * table are single letters or digits, held as lower-case characters.
 */
#include "platform/Keys.hpp"

#include <array>
#include <cctype>

namespace {

struct Named {
    const char* name;
    int key;
};
// Order matters for keyName, which takes the first match: "Return" stands before "Enter", so their
// shared code is written as "Return".
constexpr std::array<Named, 11> kNamed{{{"Left", KeyPress::Left},
                                       {"Right", KeyPress::Right},
                                       {"Up", KeyPress::Up},
                                       {"Down", KeyPress::Down},
                                       {"Return", KeyPress::Return},
                                       {"Enter", KeyPress::Return},
                                       {"Escape", KeyPress::Escape},
                                       {"F1", KeyPress::F1},
                                       {"BackSpace", KeyPress::Backspace},
                                       {"Tab", KeyPress::Tab},
                                       {"space", ' '}}};

bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast matters because std::tolower is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<KeyPress> keyFromName(std::string_view name) {
    KeyPress k;
    constexpr std::string_view kShift = "shift+";
    // The strict comparison leaves a bare "shift+" unstripped, so it ends as no key. Only one
    // prefix is removed: "Shift+P" gives 'p' with shift set, while "shift+shift+p" is rejected.
    if (name.size() > kShift.size() && sameText(name.substr(0, kShift.size()), kShift)) {
        k.shift = true;
        name.remove_prefix(kShift.size());
    }
    for (const Named& n : kNamed)
        if (sameText(name, n.name)) {
            k.key = n.key;
            return k;
        }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        k.key = std::tolower(static_cast<unsigned char>(name[0]));
        return k;
    }
    return std::nullopt;
}

std::string keyName(const KeyPress& k) {
    std::string out = k.shift ? "shift+" : "";
    for (const Named& n : kNamed)
        if (n.key == k.key) return out + n.name;
    // Reached only by codes without a table name; the range keeps the conversion to char within
    // ASCII, and 0 gives "?".
    if (k.key > 0 && k.key < 0x80) return out + char(k.key);
    return out + "?";
}
