#pragma once

#include <string>

namespace art {

// The interface's font as the renderer draws it: DejaVu Sans (bold) at 0.75 of the size asked,
// with a 2-pixel margin round the text for its shadow.
inline constexpr const char* kUiFont = "DejaVu Sans";
inline constexpr const char* kUiFontBold = "DejaVu Sans Bold";
inline constexpr double kUiFontScale = 0.75;
inline constexpr int kUiTextMargin = 2;

struct TextSize {
    int width = 0, height = 0;
};

// The size of one line of text drawn at size px (pixels, or canvas units at scale 1), margins included.
TextSize measureText(const std::string& text, int px, bool bold);

}  // namespace art
