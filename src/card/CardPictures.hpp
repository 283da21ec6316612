#pragma once

#include <string>

#include "platform/Sprite.hpp"

#include "art/CardDecks.hpp"

class Engine;
class PreferenceStore;

// Which pictures show a card: the system deck the person chose ("Mazzo", setting cardDeck), or our
// own drawn deck, which stands in whenever the chosen one is not installed or does not read.
namespace cardlook {

// The setting: a system deck's id, or kDrawnDeck. While it was never written the default deck is
// meant, when installed.
inline constexpr const char* kDeckKey = "cardDeck";
inline constexpr const char* kDrawnDeck = art::CardDecks::kOwnDeck;
// Chosen by eye among the decks side by side: the Paris portrait, the French pattern of the packs
// Scala 40 is played with in Italy, on white cards whose detailed court figures fill the card and
// whose corner indices still read in a hand at 1280 x 720.
inline constexpr const char* kDefaultDeck = "gm-paris";

// The engine's link to the system's decks, set by the application; none (our deck only) in tests.
struct DeckService {
    art::CardDecks* decks = nullptr;
};
art::CardDecks* decksOf(Engine& e);

// The deck the setting asks for ("" for ours), whether or not it can be drawn.
std::string wantedDeck(const PreferenceStore& prefs);
// The chosen deck's id when it can be drawn, else "" (our deck).
std::string chosenDeck(Engine& e);
// True while the chosen deck is still being read on its thread (at the start of the program): what
// shows a face then shows ours and comes back for the deck's once it is read, rather than wait.
bool deckBeingRead(Engine& e);

// A face-up card: value 1..13 and suit 0..3, or value 14 and suit 5 or 6 for a joker. big asks for
// our large faces (the setting or a small window); a system deck has one face at every size. ui
// gives the picture for a panel, in canvas units.
Sprite facePicture(Engine& e, int value, int suit, bool big, bool ui = false);
// The same for a given deck ("" or kDrawnDeck: ours), for the deck panel's samples.
Sprite facePictureOf(Engine& e, const std::string& deck, int value, int suit, bool big, bool ui);

}  // namespace cardlook
