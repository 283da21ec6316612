#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "art/Picture.hpp"

namespace art {

// What one deck file may cost before it is given up: its size on disk and once inflated (a .svgz is
// gzip), read before any parsing, and the time of the parse and of any one card's drawing.
struct DeckLimits {
    std::uintmax_t maxFileBytes = 16u << 20;
    std::size_t maxSvgBytes = 48u << 20;
    std::chrono::milliseconds parseTime{4000};
    std::chrono::milliseconds cardTime{400};
};

// One deck of cards drawn by an illustrator, as an SVG file whose elements are named
// `<rank>_<suit>` (rank 1..10, jack, queen, king; suit club, diamond, heart, spade), with
// `red_joker`/`black_joker` or a single `joker` in some decks. A deck that does not read (missing,
// too big, damaged, too slow, a card missing) is not opened: open() says why.
//
// Cards are drawn at the size the game shows them at: our card's pixel size for the scale, the
// deck's own card stretched to fill it (decks differ a little in shape; the game's layout does not).
class SvgDeck {
public:
    // Cards in the game's order: value 1..13 and suit 0 fiori, 1 picche, 2 cuori, 3 quadri.
    static std::string elementFor(int value, int suit);

    SvgDeck();
    ~SvgDeck();
    SvgDeck(SvgDeck&&) noexcept;
    SvgDeck& operator=(SvgDeck&&) noexcept;

    // False, with the reason for the log in `why`, when the file cannot serve as a deck.
    bool open(const std::string& svgPath, const DeckLimits& limits, std::string& why);
    bool isOpen() const;
    // The joker of a colour: red (true) or black. A deck with one joker gives it for both; none: false.
    bool hasJokers() const;
    // The card at the pixel size of our cards for this many pixels per unit: value 1..13 and suit
    // 0..3, or value 14 and red for a joker. Empty when the deck has no such card or its drawing
    // went over the time allowed (then slow() is true and the deck should be given up).
    Picture card(int value, int suit, bool redJoker, float pixelsPerUnit);
    bool slow() const { return slow_; }
    // Bytes of SVG text the parsed deck came from (its tree in memory is a few times that).
    std::size_t bytes() const { return bytes_; }

    static bool available();  // false in a build without librsvg: every open() fails

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    DeckLimits limits_;
    bool slow_ = false;
    std::size_t bytes_ = 0;
};

}  // namespace art
