#pragma once

// Every duration and speed of the game in one place, so that the virtual clock of the tests and the
// reader see them together. Seconds, world units per second, degrees per frame.
namespace durations {

// the deal
inline constexpr double DEAL_FIRST_CARD = 0.5;  // from the shuffle to the first card
inline constexpr double DEAL_EACH_CARD = 0.6;   // between two dealt cards
inline constexpr double DEAL_AFTER = 1.0;       // each of the three pauses after the last card

// card motion
inline constexpr float GLIDE_SPEED = 13.0f;    // world units per second, whatever speed a caller asks
inline constexpr double GLIDE_POLL = 0.05;     // how often a move task looks whether its glide ended
inline constexpr float SPIN_PER_FRAME = 5.0f;  // degrees, so the twirl follows the frame rate

// the person's presses
inline constexpr double HOLD_TO_DRAG = 0.3;  // a press held this long drags; a shorter one is a tap

}  // namespace durations
