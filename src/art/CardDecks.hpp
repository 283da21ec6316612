#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "art/Picture.hpp"
#include "art/SvgDeck.hpp"

namespace art {

// One deck found on the system: its folder's name without "svg-" is its id ("tigullio-international").
struct DeckInfo {
    std::string id;
    std::string name;         // the Italian name of its index.desktop (Name[it]), else its name
    std::string englishName;  // its name (Name)
    std::string svgPath;
};

// The card decks installed on the system, as the desktop's card games share them (Debian's
// kdegames-card-data-kf5 puts about sixteen under /usr/share/carddecks, each a folder with an
// index.desktop naming its SVG file), and the pictures of the decks in use.
//
// A deck's cards are sheets of one picture each, "Deck/<id>/<card>" (card 0..51 as value + 13 *
// suit - 1, 52 and 53 the two jokers), so that each is drawn only when shown and again, crisp, at
// every new scale; "DeckUi/<id>/<card>" is the same card for the panels, sized in canvas units.
// A deck that does not read is given up with one log line and its cards are drawn by us, so a
// missing package, a damaged or a slow file costs the look, never the game.
class CardDecks {
public:
    static constexpr const char* kSystemFolder = "/usr/share/carddecks";
    static constexpr int kRedJoker = 52, kBlackJoker = 53;
    // the id that stands for our own drawn deck: its cards by path too, for the panels
    static constexpr const char* kOwnDeck = "disegnato";
    static constexpr float kUiPerWorld = 54;  // canvas units per world unit of a panel's card: 70 x 97

    explicit CardDecks(std::vector<std::string> folders, DeckLimits limits = {});
    ~CardDecks();
    std::function<void(const std::string&)> log;

    // The decks found, on the first call, in the order of their names (none in a build without
    // librsvg). Decks in German suits, with a limited permission or with a required credit we do not
    // show are left out.
    const std::vector<DeckInfo>& list();
    const DeckInfo* find(std::string_view id);
    // Starts reading a deck on a thread of its own, so that the start of the program does not wait for
    // it; the first use waits for what is left.
    void preload(std::string_view id);
    // True while the deck is being read on its thread: the caller may come back later rather than wait.
    bool reading(std::string_view id) const;
    // Reads the deck now if it is not read yet; false once it has failed. A deck still being read on
    // its thread counts as usable without waiting (its sizes are known without it); should it fail,
    // its cards are drawn by us.
    bool usable(std::string_view id);
    bool hasJokers(std::string_view id);

    static std::string path(std::string_view id, int card, bool ui = false);
    static bool isDeckPath(std::string_view path);
    // What makeSheet and sheetSizes give for deck paths.
    std::vector<Picture> sheet(std::string_view path, float pixelsPerUnit);
    static std::vector<PictureSize> sheetSizes(std::string_view path, float pixelsPerUnit);

    // Decks read and kept (at most kOpenDecks, the least recently used let go), and their SVG bytes.
    static constexpr std::size_t kOpenDecks = 2;
    std::size_t openDecks() const { return open_.size(); }
    std::size_t openBytes() const;

private:
    struct Parsed {
        std::string path;
        std::string id;
        int card = -1;
        bool ui = false;
    };
    static bool parse(std::string_view path, Parsed& out);
    SvgDeck* deck(std::string_view id);  // null when it does not read
    void say(const std::string& line) const;

    struct Pending;
    std::unique_ptr<Pending> pending_;
    void finishPreload();

    std::vector<std::string> folders_;
    DeckLimits limits_;
    bool listed_ = false;
    std::vector<DeckInfo> decks_;
    std::list<std::pair<std::string, SvgDeck>> open_;         // most recently used first
    std::map<std::string, std::string, std::less<>> failed_;  // id -> why
};

// The index.desktop of a deck folder: the names shown (Name[it], else Name; and Name) and the SVG
// file's name.
struct DeckIndex {
    std::string name;
    std::string englishName;
    std::string svg;
};
DeckIndex readDeckIndex(const std::string& text);

}  // namespace art
