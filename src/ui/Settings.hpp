#pragma once

#include <array>
#include <string>

#include "play/Level.hpp"
#include "platform/I18n.hpp"
#include "play/Match.hpp"

class PreferenceStore;

// The person's settings as the preference store keeps them, and what the menu writes when it starts.
//
// Keys of the game (see the README for the table): numPlayer, privacyPolicyAccepted, audioState,
// vibrateState, cardSize, selectedTableColor, selectedCardsColor, tipoOrder, whCurr, idxCurrPl; and
// of the desktop build: gameSpeed (0 normale, 1 veloce, 2 molto veloce), windowWidth and
// windowHeight (the window's last size in points), windowFullScreen (1 when F11 left it full
// screen), assistantState (the opening assistant), computerLevel (the computer's level) and
// firstTurnWalk (the guided first turn).
namespace settings {

inline constexpr const char* kGameSpeed = "gameSpeed";
inline constexpr const char* kWindowWidth = "windowWidth";
inline constexpr const char* kWindowHeight = "windowHeight";
inline constexpr const char* kWindowFullScreen = "windowFullScreen";
// the opening assistant by the hand: 1 on (the default, also while the key is missing), other values off
inline constexpr const char* kAssistant = "assistantState";
bool assistantOn(const PreferenceStore& prefs);
// reading aloud ("Lettura ad alta voce"): 1 on, anything else or missing off
inline constexpr const char* kSpeech = "speechState";
// the guided walk through the first turn: 0 or missing not offered yet, 1 taken, 2 refused, 3 asked for
// again ("Guida del primo turno" on "Come si gioca"): the next game walks through its first turn
inline constexpr const char* kFirstTurnWalk = "firstTurnWalk";

// The kind of game: "Partita a punti" (a match to matchLimit, 101 or 201) when matchMode is 1, the
// single hand otherwise. The house rules ("Regole") are kept per kind as a bit mask (see
// play::toMask); a missing or unreadable mask is the kind's default: none for the single hand, the
// federation's for the match.
inline constexpr const char* kMatchMode = "matchMode";
inline constexpr const char* kMatchLimit = "matchLimit";
inline constexpr const char* kHouseRulesSingle = "houseRulesSingle";
inline constexpr const char* kHouseRulesMatch = "houseRulesMatch";
bool matchMode(const PreferenceStore& prefs);
int matchLimit(const PreferenceStore& prefs);
play::HouseRules houseRules(const PreferenceStore& prefs, bool match);
void setHouseRules(PreferenceStore& prefs, bool match, const play::HouseRules& rules);

// The computer's level ("Livello del computer"): 0 Principiante, 1 Esperto; missing or unknown is
// Esperto, the person's default.
inline constexpr const char* kComputerLevel = "computerLevel";
play::Level computerLevel(const PreferenceStore& prefs);

// What the menu's start writes: numPlayer made 2, 3 or 4, then every missing setting's default. A stored
// value the game cannot show (a colour without pictures, an unknown card size, a speed out of the
// list) is put back to its default as well, so a damaged or hand-edited store never breaks a scene.
void writeMenuDefaults(PreferenceStore& prefs);

// The colour indices the pictures exist for: what the scenes read, whatever the store holds.
int tableColor(const PreferenceStore& prefs);
int cardsColor(const PreferenceStore& prefs);

// The game speeds: the names shown, and the factor applied to the game scene's clock. At the fastest a
// four-player deal of about 35 seconds takes a little over four.
inline constexpr int kSpeeds = 3;
inline constexpr std::array<const char*, kSpeeds> kSpeedNames{N_("normale"), N_("veloce"), N_("molto veloce")};
inline constexpr std::array<double, kSpeeds> kSpeedScales{1.0, 3.0, 8.0};
int gameSpeed(const PreferenceStore& prefs);

// The language of the settings ("language": "it" or "en"), the system's while the key is missing or
// holds another value.
i18n::Lang languageOf(const PreferenceStore& prefs);
// what the menu does on its next start, per engine: open the settings panel (after a change of language)
struct MenuReopen {
    bool settingsPanel = false;
};
double timeScaleFor(const PreferenceStore& prefs);

}  // namespace settings
