#pragma once

class MgrGame;
class Scene;

// The game scene's own controls, in one column by the stock: home, the hand's order, the sound, the
// hint, "Annulla" (greyed while nothing of the turn can be taken back).
// Round enamel buttons that stand at fixed points of the table, clear of every hand at any window
// size from 4:3 to 21:9.
void buildGameControls(Scene& scene, MgrGame* mgr);

namespace gamecontrols {
inline constexpr float kColumnX = 7.75f;  // world units; 7.15 on a 1280-pixel screen
inline constexpr float kColumnX1280 = 7.15f;
inline constexpr float kHomeY = 3.3f, kOrderY = 2.2f, kSoundY = 1.1f, kHintY = 0.0f;
inline constexpr float kUndoLeft = 1.75f;  // "Annulla", that far left of the column
inline constexpr float kSize = 56;  // canvas units
}  // namespace gamecontrols
