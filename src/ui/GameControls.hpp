#pragma once

#include "platform/GameObject.hpp"

class MgrGame;
class Scene;

// The game scene's own controls, in one column by the stock: home, the hand's order, the sound, the
// hint; and "Annulla" by the hand (greyed while nothing of the turn can be taken back).
// Round enamel buttons that stand at fixed points of the table, clear of every hand at any window
// size from 4:3 to 21:9.
void buildGameControls(Scene& scene, MgrGame* mgr);

namespace gamecontrols {
inline constexpr float kColumnX = 7.75f;  // world units; 7.15 on a 1280-pixel screen
inline constexpr float kColumnX1280 = 7.15f;
inline constexpr float kHomeY = 3.3f, kOrderY = 2.2f, kSoundY = 1.1f, kHintY = 0.0f;
// "Annulla", in the lower left corner by the hand's left end (canvas units): in the hand's band at
// every aspect, left of its first card, above the deal number
inline constexpr UiRect kUndoRect{{0, 0}, {0, 0}, {16, 57}, {56, 56}};
// the moves of the game, in the upper left corner: the lower one is the west hand's and the score's,
// and right of "Annulla" the hand's first card lies in a wide window
inline constexpr UiRect kMovesRect{{0, 1}, {0, 1}, {8, -8}, {50, 50}};
// "Punteggio" in a match, above "Annulla"
inline constexpr UiRect kScoreRect{{0, 0}, {0, 0}, {16, 121}, {56, 56}};
inline constexpr float kSize = 56;  // canvas units
}  // namespace gamecontrols
