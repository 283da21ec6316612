#pragma once

#include <optional>
#include <string>
#include <string_view>

// One key press as the game sees it: a printable key by its lower-case character ('p', '1', ' '),
// any other by a code of its own above the characters; Shift held or not. The back ends translate
// their keys into these, so the game and the scripts never see a back end's codes.
struct KeyPress {
    static constexpr int Left = 0x101, Right = 0x102, Up = 0x103, Down = 0x104, Return = 0x105, Escape = 0x106,
                         F1 = 0x107, Backspace = 0x108, Tab = 0x109;

    int key = 0;
    bool shift = false;

    bool is(int k) const { return key == k; }
};

// "p", "Right", "space", "Return", "shift+Right", "F1" ... (case-insensitive): the press, or none
// for a name the game does not know.
std::optional<KeyPress> keyFromName(std::string_view name);
// the name keyFromName reads back
std::string keyName(const KeyPress& k);
