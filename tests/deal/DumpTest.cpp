/*
 * Checks the text that dumpGameScene gives for a running game, by searching it for exact pieces
 * and counting repeated keys. Each test opens a scene through CardsFixture, moves the clock to a
 * chosen moment and takes a fresh dump there. The moments fall both during the deal and after it,
 * and a scene without a game must give an empty text.
 */
#include <gtest/gtest.h>

#include "cards/CardsFixture.hpp"
#include "game/GameDump.hpp"

namespace {

// The search resumes one character after each hit, so overlapping matches count as well: "aa" is
// found twice in "aaa".
size_t count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(Dump, TellsTheStateOfTheDealAndOfTheGameThatFollows) {
    struct Row {
        int players;
        double seconds;
        std::vector<std::string> expected;
        // Zero leaves the card counts unchecked, as in the mid-deal row. After a deal it is 13 a
        // seat plus the first discard: 27 or 53.
        size_t cards;
    };
    const Row rows[] = {
        {2, 5, {R"("numeroPl":2)", R"("idxCurrPl":-1)", R"("gameStarted":false)", R"("countText":"")",
                R"("countShown":false)", R"("pileNames":null)", R"("shown":false})"},
         0},
        {2, 19.1, {R"("time":19.1,)", R"("idxInitPl":0)", R"("idxCurrPl":0)", R"("gameStarted":true)",
                   R"("stock":{"count":81,"x":7.7,"y":-1.85,"sortingOrder":-47,"countText":"81","countShown":true})",
                   R"("pileNames":{"stock":"Tallone","discard":"Pozzo"})", R"("controls":{"cala":false,"scarta":false,"shown":true})",
                   R"({"seat":1,"automatic":true,"pescaOK":false,"aperturaOk":false,"orientamento":2,"hand":[],)"
                   R"("thrown":[],"taken":[]})",
                   R"("computerLevel":"Esperto")"},
         27},
        {4, 34.7, {R"("numeroPl":4)", R"("stock":{"count":55,)", R"("orientamento":4,"hand":[{)"}, 53},
    };
    for (const Row& r : rows) {
        CardsFixture f;
        f.openGame(r.players);
        f.advance(r.seconds);
        const std::string dump = dumpGameScene(*f.engine);
        // The pieces are matched as raw text, so the order of keys and the number format inside
        // each one matter too.
        for (const std::string& e : r.expected) EXPECT_NE(dump.find(e), std::string::npos) << e << "\nin " << dump;
        if (r.cards) {
            EXPECT_EQ(count(dump, R"("token":)"), r.cards);
            // the person's cards face up, the computers' face down; the first discard face up
            EXPECT_EQ(count(dump, R"("faceUp":true)"), 14u);
        }
    }
}

// Mid-deal the stock, the cards already dealt and those on their way (still to go out, or gliding
// to a hand) make the two packs: a reader of the dump can count the cards at any time.
TEST(Dump, CountsTheCardsStillToBeDealt) {
    for (int players : {2, 4}) {
        CardsFixture f;
        f.openGame(players);
        bool sawPending = false;
        double at = 0;
        for (double t : {0.5, 3.0, 8.0, 15.0, 40.0}) {
            // The list holds times since the start while advance takes a length, so going from 0.5
            // to 3.0 moves on 2.5 s.
            f.advance(t - at);
            at = t;
            const std::string dump = dumpGameScene(*f.engine);
            // The key ends with its colon, so stoi starts at the digits and stops at the first
            // character after them. A missing key is recorded as a failure and read as 0.
            const auto number = [&](const std::string& key) {
                const size_t at = dump.find(key);
                EXPECT_NE(at, std::string::npos) << key;
                return at == std::string::npos ? 0 : std::stoi(dump.substr(at + key.size()));
            };
            const int pending = number(R"("cardsOnTheWay":)");
            sawPending = sawPending || pending > 0;
            // hands, pile and table
            const int shown = static_cast<int>(count(dump, R"("token":)"));
            // Once a two-seat deal is over this is 81 + 27 + 0.
            EXPECT_EQ(number(R"("stock":{"count":)") + shown + pending, 108) << players << " players at " << t << " s";
        }
        // Without this, the sums could hold while no card was ever reported on its way.
        EXPECT_TRUE(sawPending) << players << " players";
    }
}

TEST(Dump, OnlyForTheGameScene) {
    CardsFixture f;
    f.openBare();
    EXPECT_EQ(dumpGameScene(*f.engine), "");
}
