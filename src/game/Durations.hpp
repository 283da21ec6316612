#pragma once

// Every duration and speed of the game in one place, so that the virtual clock of the tests and the
// reader see them together. Seconds, world units per second, degrees per frame.
namespace durations {

// the deal
inline constexpr double DEAL_FIRST_CARD = 0.5;  // from the shuffle to the first card
inline constexpr double DEAL_EACH_CARD = 0.6;   // between two dealt cards
inline constexpr double DEAL_AFTER = 1.0;       // each of the three pauses after the last card
inline constexpr double DEAL_ADVERT_POLL = 0.1; // while a video covers the window, the deal waits
inline constexpr double DEAL_AFTER_HURRIED = 0.4;  // each pause after the cards, once the person hurried them

// card motion
inline constexpr float GLIDE_SPEED = 13.0f;    // world units per second, whatever speed a caller asks
inline constexpr double GLIDE_POLL = 0.05;     // how often a move task looks whether its glide ended
inline constexpr float SPIN_PER_FRAME = 5.0f;  // degrees, so the twirl follows the frame rate

// the person's presses
inline constexpr double HOLD_TO_DRAG = 0.3;  // a press held this long drags; a shorter one is a tap

// messages
inline constexpr double MESSAGE_SHOWN = 2.5;  // a message stays in its box this long

// turn play
inline constexpr double DRAW_POLL = 0.1;            // how often a draw looks whether its card has arrived
inline constexpr double PILE_PRESS_HOLD = 1.5;      // a press on the pile keeps its task this long
inline constexpr double THROW_THROUGH_TABLE = 2.0;  // from a throw through the table to the next turn
inline constexpr double EXCHANGE_WAIT = 2.5;        // a lay-off press waits this long for a joker exchange
inline constexpr double EXCHANGE_TURN = 0.2;        // a west or east card turns across
inline constexpr double EXCHANGE_BEFORE = 0.3;      // before the meld changes
inline constexpr double EXCHANGE_AFTER = 1.8;       // the joker glides into the hand

// the end of a game: the opponents' hands lie face up this long before the panel opens
inline constexpr double HANDS_SHOWN_BEFORE_PANEL = 1.5;

// the next game
inline constexpr double NEW_GAME_BEFORE_CLEAR = 4.0;  // the last game's table stays in view
inline constexpr double NEW_GAME_SHUFFLE = 4.0;       // "shuffling" before the deal

}  // namespace durations
