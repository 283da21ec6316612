/*
 * Picks and loads the picture for one card face. The preference gives a wanted deck id, which
 * counts as chosen only if the deck service has decks and can use it; an empty id stands for the
 * drawn deck. The lookup then tries the chosen deck and falls back to the drawn pictures, so a
 * setting that cannot be met still leads to a face.
 */
#include "card/CardPictures.hpp"

#include "art/CardDecks.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/Prefs.hpp"
#include "ui/Settings.hpp"

namespace cardlook {

art::CardDecks* decksOf(Engine& e) { return e.state<DeckService>().decks; }

std::string wantedDeck(const PreferenceStore& p) {
    const std::string id = p.hasKey(kDeckKey) ? p.getString(kDeckKey) : std::string(kDefaultDeck);
    return id == kDrawnDeck ? std::string() : id;
}

std::string chosenDeck(Engine& e) {
    art::CardDecks* decks = decksOf(e);
    if (!decks) return {};
    const std::string id = wantedDeck(e.prefs());
    if (id.empty() || !decks->usable(id)) return {};
    return id;
}

bool deckBeingRead(Engine& e) {
    art::CardDecks* decks = decksOf(e);
    return decks && decks->reading(wantedDeck(e.prefs()));
}

Sprite facePictureOf(Engine& e, const std::string& deck, int value, int suit, bool big, bool ui) {
    art::CardDecks* decks = decksOf(e);
    const bool joker = value == 14;
    const bool system = decks && !deck.empty() && deck != kDrawnDeck && decks->usable(deck);
    // Jokers are checked apart: a deck without them still supplies its other faces, while its
    // jokers come from the drawn set.
    if (system && (!joker || decks->hasJokers(deck))) {
        // Plain faces are numbered from 0, suit by suit: value 1 of suit 0 gives 0, value 13 of
        // suit 3 gives 13 + 39 - 1 = 51.
        const int card =
            joker ? (suit == 5 ? art::CardDecks::kRedJoker : art::CardDecks::kBlackJoker) : value + 13 * suit - 1;
        return e.assets().load(art::CardDecks::path(deck, card, ui), 0);
    }
    if (joker) {
        const std::string colour = std::to_string(settings::cardsColor(e.prefs()));
        return e.assets().load(std::string(ui ? "Png/ui/jolly_" : "Png/jolly_") + colour, suit == 5 ? 0 : 1);
    }
    // on a panel our faces come by deck path too, drawn at the panel's scale
    if (ui && decks)
        return e.assets().load(art::CardDecks::path(art::CardDecks::kOwnDeck, value + 13 * suit - 1, true), 0);
    return e.assets().load(big ? "Png/cards_big" : "Png/cards", value + 13 * suit - 1);
}

Sprite facePicture(Engine& e, int value, int suit, bool big, bool ui) {
    return facePictureOf(e, chosenDeck(e), value, suit, big, ui);
}

}  // namespace cardlook
