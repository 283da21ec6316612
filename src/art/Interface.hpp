#pragma once

// Pictures of the menus, the panels and the desktop adverts, and the application's icon. Internal to
// src/art (the icon has a public header of its own, art/Icon.hpp).

#include "art/Draw.hpp"

#include <string_view>
#include <vector>

namespace art {

// "Png/icone", round buttons of 64 x 64 canvas units in the style of the toggles:
// 0 home, 1 settings (a gear), 2 personalisation (a palette), 3 close, 4 information, 5 a hint (a light
// bulb), 6 take back (an arrow turning back), 7 the score sheet, 8 the moves of the game (a list).
inline constexpr int ICON_HOME = 0, ICON_SETTINGS = 1, ICON_PALETTE = 2, ICON_CLOSE = 3, ICON_INFO = 4, ICON_HINT = 5,
                     ICON_UNDO = 6, ICON_SCORE = 7, ICON_MOVES = 8;
std::vector<Picture> menuIcons(float scale);

// "Png/pannelli", panel pieces drawn at the size they are shown, so their corners stay round:
// 0 a pressed button (192 x 64, the pressed twin of "Png/bottoni" 0), 1 the banner (1120 x 150),
// 2 a large panel (760 x 600), 3 a choice (160 x 52), 4 the chosen one, 5 a frame for a colour
// sample (150 x 96), 6 a wide panel (1180 x 640), 7 a gold rule (560 x 4), 8 the frame of the
// personalisation's sample of table and cards (312 x 118), 9 a question's panel (640 x 300) with its
// rule under the title.
inline constexpr int PIECE_PRESSED = 0, PIECE_BANNER = 1, PIECE_PANEL = 2, PIECE_CHOICE = 3, PIECE_CHOSEN = 4,
                     PIECE_FRAME = 5, PIECE_WIDE = 6, PIECE_RULE = 7, PIECE_SAMPLE_FRAME = 8, PIECE_QUESTION = 9;
std::vector<Picture> menuPieces(float scale);
std::vector<PictureSize> menuIconSizes(float scale);
std::vector<PictureSize> menuPieceSizes(float scale);

// "Png/ritratti", the computer players' portraits, round medallions of 64 x 64 canvas units, one per
// name a seat may take (in the order of that list).
inline constexpr int PORTRAITS = 8;
std::vector<Picture> portraits(float scale);
std::vector<PictureSize> portraitSizes(float scale);

// "Png/ui/<sheet>": a picture sheet of the world ("tavolo", "logo_mini_spritesheet", "retro_0", ...)
// made for the interface, in pixels per canvas unit, so that a card back or a logo shown on a panel is
// as sharp as the panel. Empty for any other sheet.
std::vector<Picture> interfaceVariant(std::string_view worldSheet, float scale);
std::vector<PictureSize> interfaceVariantSizes(std::string_view worldSheet, float scale);

}  // namespace art
