#include "art/CardDecks.hpp"
#include "art/CardIndex.hpp"
#include "art/Draw.hpp"
#include "art/Sheets.hpp"
#include "art/SvgDeck.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using art::CardDecks;
using art::DeckLimits;
using art::SvgDeck;

namespace {

// A folder of its own for each test, removed at the end.
struct TempFolder {
    fs::path path;
    TempFolder() {
        char tmpl[] = "/tmp/scala40-decks-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A tiny deck of our own: every card a white card of w x h on the page, with a coloured mark.
struct FixtureDeck {
    double w = 60, h = 84;
    bool jokers = false;
    bool skipKing = false;  // the king of hearts left out
    bool inDefs = false;    // cards kept in <defs> and shown through <use>, as some decks do
    std::string svg() const {
        static const char* ranks[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king"};
        static const char* suits[] = {"club", "spade", "heart", "diamond"};
        std::ostringstream cards;
        int n = 0;
        auto card = [&](const std::string& id) {
            const double x = (n % 14) * (w + 5), y = (n / 14) * (h + 5);
            ++n;
            cards << "<g id=\"" << id << "\"><rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\""
                  << h << "\" fill=\"#ffffff\" stroke=\"#000000\" stroke-width=\"0.5\"/>"
                  << "<rect x=\"" << x + w / 3 << "\" y=\"" << y + h / 3 << "\" width=\"" << w / 3 << "\" height=\""
                  << h / 3 << "\" fill=\"#c00000\"/></g>\n";
        };
        for (const char* s : suits)
            for (const char* r : ranks)
                if (!(skipKing && std::string(r) == "king" && std::string(s) == "heart"))
                    card(std::string(r) + "_" + s);
        if (jokers) {
            card("red_joker");
            card("black_joker");
        }
        std::ostringstream out;
        out << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << 14 * (w + 5)
            << "\" height=\"" << 5 * (h + 5) << "\">\n";
        if (inDefs) out << "<defs>" << cards.str() << "</defs>\n";
        else out << cards.str();
        out << "</svg>\n";
        return out.str();
    }
};

void writeDeckFolder(const fs::path& root, const std::string& id, const std::string& svg,
                     const std::string& index = "") {
    const fs::path dir = root / ("svg-" + id);
    write(dir / "deck.svg", svg);
    write(dir / "index.desktop",
          index.empty() ? "[KDE Backdeck]\nName=Deck " + id + "\nName[it]=Mazzo " + id + "\nSVG=deck.svg\n" : index);
}

int alpha(const Picture& p, int x, int y) { return int(p.argb[size_t(y) * p.width + x] >> 24); }

// The body of a card picture reaches every edge of our card: at least half covered at the middle of
// each side (an edge may fall inside a pixel), just inside the transparent margin kept for smooth
// rotated edges.
void expectFillsCard(const Picture& p, float ppu, const std::string& what) {
    ASSERT_EQ(p.width, art::cardPixelWidth(ppu)) << what;
    ASSERT_EQ(p.height, art::cardPixelHeight(ppu)) << what;
    const int m = art::CARD_MARGIN, w = p.width, h = p.height;
    EXPECT_GE(alpha(p, w / 2, m), 128) << what << ": top";
    EXPECT_GE(alpha(p, w / 2, h - m - 1), 128) << what << ": bottom";
    EXPECT_GE(alpha(p, m, h / 2), 128) << what << ": left";
    EXPECT_GE(alpha(p, w - m - 1, h / 2), 128) << what << ": right";
    EXPECT_EQ(alpha(p, 0, h / 2), 0) << what << ": the margin stays clear";
}

bool needsRsvg() { return !SvgDeck::available(); }

}  // namespace

// Each way a deck file can fail is refused at open, with a reason for the log, never a crash or a hang.
TEST(SvgDeckRead, RefusesWhatCannotServeAsADeck) {
    if (needsRsvg()) GTEST_SKIP() << "built without librsvg";
    TempFolder t;
    const FixtureDeck good;
    FixtureDeck noKing;
    noKing.skipKing = true;
    FixtureDeck landscape;
    landscape.w = 90;
    landscape.h = 60;
    write(t.path / "truncated.svg", good.svg().substr(0, 900));
    write(t.path / "notsvg.svg", "this is no SVG at all\n");
    write(t.path / "badgzip.svgz", std::string("\x1f\x8b\x08\x00", 4) + "garbage that is not deflate");
    write(t.path / "noking.svg", noKing.svg());
    write(t.path / "landscape.svg", landscape.svg());
    write(t.path / "big.svg", good.svg() + std::string(20000, ' '));
    fs::create_directories(t.path / "folder.svg");

    DeckLimits small;
    small.maxFileBytes = 16000;
    struct Case {
        const char* file;
        const char* because;
    } cases[] = {
        {"missing.svg", "missing"},  {"truncated.svg", "damaged SVG"},     {"notsvg.svg", "damaged SVG"},
        {"badgzip.svgz", "gzip"},    {"noking.svg", "king_heart missing"}, {"landscape.svg", "shape"},
        {"big.svg", "over the cap"}, {"folder.svg", "not a regular file"},
    };
    for (const Case& c : cases) {
        SvgDeck d;
        std::string why;
        EXPECT_FALSE(d.open((t.path / c.file).string(), small, why)) << c.file;
        EXPECT_NE(why.find(c.because), std::string::npos) << c.file << ": " << why;
        EXPECT_FALSE(d.isOpen()) << c.file;
        EXPECT_TRUE(d.card(1, 0, false, 60).empty()) << c.file;
    }
}

// A small .svgz that inflates past the cap is refused while inflating, before any parsing.
TEST(SvgDeckRead, RefusesAFileThatInflatesPastTheCap) {
    if (needsRsvg()) GTEST_SKIP() << "built without librsvg";
    TempFolder t;
    write(t.path / "bomb.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\">" + std::string(4u << 20, ' ') + "</svg>");
    const std::string cmd =
        "gzip -9 -c '" + (t.path / "bomb.svg").string() + "' > '" + (t.path / "bomb.svgz").string() + "'";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "no gzip";
    ASSERT_LT(fs::file_size(t.path / "bomb.svgz"), 64u << 10);
    DeckLimits limits;
    limits.maxSvgBytes = 1u << 20;
    SvgDeck d;
    std::string why;
    EXPECT_FALSE(d.open((t.path / "bomb.svgz").string(), limits, why));
    EXPECT_NE(why.find("inflates past"), std::string::npos) << why;
}

// A parse that runs past its time is given up; the file itself is sound and under every size cap.
TEST(SvgDeckRead, GivesUpAParseOverItsTime) {
    if (needsRsvg()) GTEST_SKIP() << "built without librsvg";
    TempFolder t;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">";
    for (int i = 0; i < 150000; ++i) svg += "<rect x=\"1\" y=\"1\" width=\"2\" height=\"2\"/>";
    svg += FixtureDeck{}.svg().substr(FixtureDeck{}.svg().find("<g "));
    write(t.path / "slow.svg", svg);
    DeckLimits limits;
    limits.parseTime = std::chrono::milliseconds(1);
    SvgDeck d;
    std::string why;
    EXPECT_FALSE(d.open((t.path / "slow.svg").string(), limits, why));
    EXPECT_NE(why.find("ms"), std::string::npos) << why;
}

// Jokers come from the deck where it has them; a deck without gives none (the game draws its own).
TEST(SvgDeckRead, JokersOnlyWhereTheDeckHasThem) {
    if (needsRsvg()) GTEST_SKIP() << "built without librsvg";
    TempFolder t;
    FixtureDeck with;
    with.jokers = true;
    write(t.path / "with.svg", with.svg());
    write(t.path / "without.svg", FixtureDeck{}.svg());
    SvgDeck a, b;
    std::string why;
    ASSERT_TRUE(a.open((t.path / "with.svg").string(), {}, why)) << why;
    ASSERT_TRUE(b.open((t.path / "without.svg").string(), {}, why)) << why;
    EXPECT_TRUE(a.hasJokers());
    EXPECT_FALSE(b.hasJokers());
    expectFillsCard(a.card(14, 0, true, 60), 60, "red joker");
    EXPECT_TRUE(b.card(14, 0, true, 60).empty());
    EXPECT_FALSE(b.card(13, 2, false, 60).empty());
}

// Every card's picture fills our card, whether the deck lays its cards on the page or keeps them in
// <defs>, and whatever its cards' own shape; at the sizes of the windows the game is played in.
TEST(SvgDeckDraw, EveryCardFillsItsCard) {
    if (needsRsvg()) GTEST_SKIP() << "built without librsvg";
    TempFolder t;
    FixtureDeck page, defs, narrow;
    defs.inDefs = true;
    narrow.w = 56;
    narrow.h = 88;  // a taller card than ours, stretched to our shape
    write(t.path / "page.svg", page.svg());
    write(t.path / "defs.svg", defs.svg());
    write(t.path / "narrow.svg", narrow.svg());
    for (const char* f : {"page.svg", "defs.svg", "narrow.svg"}) {
        SvgDeck d;
        std::string why;
        ASSERT_TRUE(d.open((t.path / f).string(), {}, why)) << f << ": " << why;
        for (float ppu : {50.0f, 60.0f, 90.0f, 120.0f})
            for (int suit = 0; suit < 4; ++suit)
                for (int value = 1; value <= 13; value += 4)
                    expectFillsCard(
                        d.card(value, suit, false, ppu), ppu,
                        std::string(f) + " " + SvgDeck::elementFor(value, suit) + " at " + std::to_string(ppu));
    }
}

// The decks the system installs, where it has them: each one offered opens, and its cards fill ours.
TEST(SvgDeckDraw, InstalledDecksFillTheirCards) {
    if (needsRsvg()) GTEST_SKIP() << "built without librsvg";
    CardDecks decks({CardDecks::kSystemFolder});
    if (decks.list().empty()) GTEST_SKIP() << "no decks installed (kdegames-card-data-kf5)";
    for (const art::DeckInfo& info : decks.list()) {
        SvgDeck d;
        std::string why;
        if (!d.open(info.svgPath, {}, why)) {
            ADD_FAILURE() << info.id << ": " << why;
            continue;
        }
        for (int value : {1, 10, 13}) {
            const Picture p = d.card(value, 2, false, 60);
            if (d.slow()) break;  // given up as too slow: the game draws its own deck for it
            expectFillsCard(p, 60, info.id + " " + SvgDeck::elementFor(value, 2));
        }
    }
}

TEST(DeckIndex, ReadsNameAndFile) {
    struct Case {
        const char* text;
        const char* name;
        const char* english;
        const char* svg;
    } cases[] = {
        {"[KDE Backdeck]\nName=Paris\nName[it]=Parigi\nName[de]=Paris\nSVG=paris.svgz\n", "Parigi", "Paris",
         "paris.svgz"},
        {"[KDE Backdeck]\nName = Standard \nSVG=standard.svgz\r\n", "Standard", "Standard", "standard.svgz"},
        // another group's keys, and a file outside the deck's folder, are not taken
        {"[Other]\nName=Wrong\nSVG=wrong.svg\n[KDE Backdeck]\nName=Right\nSVG=right.svg\n", "Right", "Right",
         "right.svg"},
        {"[KDE Backdeck]\nName=Escape\nSVG=../../etc/passwd\n", "Escape", "Escape", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const art::DeckIndex d = art::readDeckIndex(c.text);
        EXPECT_EQ(d.name, c.name) << c.text;
        EXPECT_EQ(d.englishName, c.english) << c.text;
        EXPECT_EQ(d.svg, c.svg) << c.text;
    }
}

// The list holds the decks with an index, a name and a file, by name; the decks left out stay out.
TEST(CardDecks, ListsTheDecksOfTheFolder) {
    if (needsRsvg()) GTEST_SKIP() << "built without librsvg: no decks are offered";
    TempFolder t;
    const std::string svg = FixtureDeck{}.svg();
    writeDeckFolder(t.path, "zeta", svg);
    writeDeckFolder(t.path, "alfa", svg);
    writeDeckFolder(t.path, "xskat-german", svg);
    writeDeckFolder(t.path, "nameless", svg, "[KDE Backdeck]\nSVG=deck.svg\n");
    write(t.path / "svg-noindex" / "deck.svg", svg);
    write(t.path / "not-a-deck" / "index.desktop", "[KDE Backdeck]\nName=X\nSVG=deck.svg\n");
    CardDecks decks({t.path.string(), (t.path / "absent").string()});
    std::vector<std::string> ids;
    for (const art::DeckInfo& d : decks.list()) ids.push_back(d.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"alfa", "zeta"}));
    EXPECT_EQ(decks.list()[0].name, "Mazzo alfa");
}

// Pictures by path: the deck's card at our card's size, in the world and on a panel; a deck that does
// not read gives our own card in its place, at the same size, said once in the log.
TEST(CardDecks, PicturesByPathAndOurCardInPlaceOfABadDeck) {
    TempFolder t;
    writeDeckFolder(t.path, "good", FixtureDeck{}.svg());
    writeDeckFolder(t.path, "damaged", FixtureDeck{}.svg().substr(0, 700));
    CardDecks decks({t.path.string()});
    std::vector<std::string> logged;
    decks.log = [&](const std::string& l) { logged.push_back(l); };

    for (const char* id : {"good", "damaged", "absent"}) {
        for (int card : {0, 25, 51, CardDecks::kRedJoker}) {
            const std::vector<Picture> world = decks.sheet(CardDecks::path(id, card), 60);
            ASSERT_EQ(world.size(), 1u) << id << " " << card;
            expectFillsCard(world[0], 60, std::string(id) + " " + std::to_string(card));
            EXPECT_EQ(CardDecks::sheetSizes(CardDecks::path(id, card), 60)[0],
                      (PictureSize{world[0].width, world[0].height, world[0].pixelsPerUnit}));
            const std::vector<Picture> ui = decks.sheet(CardDecks::path(id, card, true), 1.5f);
            ASSERT_EQ(ui.size(), 1u);
            EXPECT_EQ(CardDecks::sheetSizes(CardDecks::path(id, card, true), 1.5f)[0],
                      (PictureSize{ui[0].width, ui[0].height, ui[0].pixelsPerUnit}));
        }
    }
    EXPECT_EQ(decks.usable("good"), SvgDeck::available());
    EXPECT_FALSE(decks.usable("damaged"));
    EXPECT_FALSE(decks.usable("absent"));
    // one line for each deck given up, however many of its cards were asked for
    const size_t expectedLines = SvgDeck::available() ? 2 : 3;
    EXPECT_EQ(logged.size(), expectedLines);
    for (const std::string& l : logged) EXPECT_NE(l.find("our own deck"), std::string::npos) << l;
    for (const char* bad : {"Deck/good/54", "Deck/good/-1", "Deck/good/x", "Deck//3", "Deck/3", "Png/cards"})
        EXPECT_TRUE(decks.sheet(bad, 60).empty()) << bad;
}

// A deck read on its own thread while the program starts is the one used afterwards; at most two decks
// are kept read.
TEST(CardDecks, PreloadedDeckIsUsedAndFewDecksAreKept) {
    if (needsRsvg()) GTEST_SKIP() << "built without librsvg";
    TempFolder t;
    for (const char* id : {"a", "b", "c"}) writeDeckFolder(t.path, id, FixtureDeck{}.svg());
    CardDecks decks({t.path.string()});
    decks.preload("a");
    EXPECT_TRUE(decks.usable("a"));
    EXPECT_TRUE(decks.usable("b"));
    EXPECT_TRUE(decks.usable("c"));
    EXPECT_EQ(decks.openDecks(), CardDecks::kOpenDecks);
    EXPECT_GT(decks.openBytes(), 0u);
    // the one let go is read again when asked for
    EXPECT_EQ(decks.sheet(CardDecks::path("a", 3), 60).size(), 1u);
    EXPECT_TRUE(decks.usable("a"));
}

// Our own court figures stay inside their frames: no robe, cape or weapon of any jack, queen or king
// reaches past the panel's sides (the panel is 1.04 of the figure's units wide, 0.08 of headroom above;
// the ink is measured to a thousandth and counts its outlines), where the king's ermine once spilled.
TEST(DrawnDeck, CourtFiguresStayInsideTheirFrames) {
    constexpr double kHalfWidth = 0.52 + 0.005, kHeadroom = 0.08;
    for (int value = 11; value <= 13; ++value)
        for (int suit = 0; suit < 4; ++suit) {
            const art::Ink ink = art::courtFigureInk(value, suit);
            EXPECT_GE(ink.x0, -kHalfWidth) << value << " " << suit;
            EXPECT_LE(ink.x1, kHalfWidth) << value << " " << suit;
            EXPECT_GE(ink.y0, -kHeadroom) << value << " " << suit;
        }
}
