/*
 * Reads and writes the person's settings so that callers get usable values. writeMenuDefaults
 * repairs the store itself, while the readers check again on their own and fall back without
 * writing. A scene can therefore read a setting even if the menu's defaults were not written
 * first.
 */
#include "ui/Settings.hpp"

#include "art/Colours.hpp"
#include "platform/Prefs.hpp"

#include <iterator>

namespace settings {

namespace {

bool inRange(int v, int n) { return v >= 0 && v < n; }

// The key's default when it is missing, or when it holds what no picture or choice stands for.
void intSetting(PreferenceStore& prefs, const char* key, int fallback, int count) {
    // A count of 0 turns the range test off, leaving only the missing key to be filled. With a
    // count of 3, a stored 3 or -1 is replaced by the fallback.
    if (!prefs.hasKey(key) || (count > 0 && !inRange(prefs.getInt(key), count))) prefs.setInt(key, fallback);
}

}  // namespace

void writeMenuDefaults(PreferenceStore& prefs) {
    const int n = prefs.getInt("numPlayer");
    prefs.setInt("numPlayer", n == 2 || n == 4 ? n : 2);
    // on/off settings: any value counts (1 on, the rest off), so only a missing key is written
    intSetting(prefs, "privacyPolicyAccepted", 0, 0);
    intSetting(prefs, "audioState", 1, 0);
    intSetting(prefs, "vibrateState", 1, 0);
    const std::string size = prefs.getString("cardSize");
    if (size != "cards" && size != "cards_big") prefs.setString("cardSize", "cards");
    intSetting(prefs, "selectedTableColor", 0, art::kTableColours);
    intSetting(prefs, "selectedCardsColor", 0, art::kCardColours);
    intSetting(prefs, kGameSpeed, 0, kSpeeds);
    intSetting(prefs, kAssistant, 1, 0);
    intSetting(prefs, kComputerLevel, int(play::Level::Esperto), int(std::size(play::kLevels)));
}

play::Level computerLevel(const PreferenceStore& prefs) {
    if (!prefs.hasKey(kComputerLevel)) return play::Level::Esperto;
    // levelOf yields no value for a number without a level, which then reads as Esperto, like a
    // missing key.
    return play::levelOf(prefs.getInt(kComputerLevel)).value_or(play::Level::Esperto);
}

bool assistantOn(const PreferenceStore& prefs) { return !prefs.hasKey(kAssistant) || prefs.getInt(kAssistant) == 1; }

int tableColor(const PreferenceStore& prefs) {
    const int v = prefs.getInt("selectedTableColor");
    return inRange(v, art::kTableColours) ? v : 0;
}

int cardsColor(const PreferenceStore& prefs) {
    const int v = prefs.getInt("selectedCardsColor");
    return inRange(v, art::kCardColours) ? v : 0;
}

int gameSpeed(const PreferenceStore& prefs) {
    const int v = prefs.getInt(kGameSpeed);
    return inRange(v, kSpeeds) ? v : 0;
}

// gameSpeed has already brought the index into range, so the lookup cannot run past the table: a
// stored 7 becomes 0 and gives 1.0, a stored 2 gives 8.0.
double timeScaleFor(const PreferenceStore& prefs) { return kSpeedScales[size_t(gameSpeed(prefs))]; }

i18n::Lang languageOf(const PreferenceStore& prefs) {
    return i18n::parse(prefs.getString(i18n::kPrefKey)).value_or(i18n::systemLanguage());
}

bool matchMode(const PreferenceStore& prefs) { return prefs.getInt(kMatchMode) == 1; }

int matchLimit(const PreferenceStore& prefs) {
    const int v = prefs.getInt(kMatchLimit);
    return play::validLimit(v) ? v : play::kLimits[0];
}

play::HouseRules houseRules(const PreferenceStore& prefs, bool match) {
    const char* key = match ? kHouseRulesMatch : kHouseRulesSingle;
    // -1 sends a missing key down the same path as an unreadable mask. A stored 0 is a valid mask
    // and goes to fromMask, so it does not bring the kind's default back.
    const int v = prefs.hasKey(key) ? prefs.getInt(key) : -1;
    if (v < 0 || v > 15) return match ? play::kFederationRules : play::HouseRules{};
    return play::fromMask(v);
}

void setHouseRules(PreferenceStore& prefs, bool match, const play::HouseRules& rules) {
    prefs.setInt(match ? kHouseRulesMatch : kHouseRulesSingle, play::toMask(rules));
}

}  // namespace settings
