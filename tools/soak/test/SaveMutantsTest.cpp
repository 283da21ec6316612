#include <gtest/gtest.h>

#include <set>

#include "SaveMutants.hpp"
#include "deck/UtilGame.hpp"
#include "game/SaveGame.hpp"
#include "platform/DataFiles.hpp"

namespace {

// a two-player game under way: thirteen cards a hand, a discard, a run on the table, the rest stock
std::vector<std::string> soundBody() {
    SavedGame g;
    g.dealNumber = 4242;
    g.numeroPl = 2;
    g.idxInitPl = 0;
    g.idxCurrPl = 2;
    g.numeroTurni = 3;
    g.seats[0].opened = true;
    std::vector<SavedCard> run;
    for (int v : {3, 4, 5}) run.push_back({UtilGame::getCodeCard(v, 0, 0)});
    g.table = {run};
    std::set<int> used;
    for (const SavedCard& c : run) used.insert(c.code);
    for (int c = 1; c <= UtilGame::NUM_CARDS; ++c) {
        if (used.count(c)) continue;
        if (g.seats[0].hand.size() < 13) g.seats[0].hand.push_back(c);
        else if (g.seats[2].hand.size() < 13) g.seats[2].hand.push_back(c);
        else if (g.pile.empty()) g.pile.push_back(c);
        else g.stock.push_back(c);
    }
    std::vector<std::string> lines = SaveGame::toLines(g);
    lines.pop_back();
    return lines;
}

}  // namespace

TEST(SaveMutants, TheEndLineIsTheGamesOwn) {
    const std::vector<std::string> body = soundBody();
    const std::string text = mutants::withEndLine(body);
    std::string why;
    ASSERT_TRUE(SaveGame::fromLines(splitLines(text), why)) << why;
    EXPECT_EQ(mutants::bodyOf(text), body);
    std::string changed = text;
    changed[changed.find("deal 4242") + 5] = '5';
    EXPECT_FALSE(mutants::bodyOf(changed));
}

// Every mutant gets past the hash check, so the game's reading of the content is what is put to the
// test; a fair share reads as a sound save and reaches the resume itself; a seed gives one mutant.
TEST(SaveMutants, EveryMutantPassesTheHashAndManyReachTheResume) {
    const std::vector<std::string> body = soundBody();
    const std::string base = mutants::withEndLine(body);
    int sound = 0, changed = 0;
    constexpr int kMutants = 600;
    for (std::uint64_t seed = 0; seed < kMutants; ++seed) {
        const mutants::Mutant m = mutants::mutate(body, seed);
        SCOPED_TRACE(m.ops);
        std::string why;
        const bool reads = SaveGame::fromLines(splitLines(m.text), why).has_value();
        EXPECT_TRUE(reads || (why.find("hash") == std::string::npos && why.find("no end line") == std::string::npos))
            << why;
        EXPECT_TRUE(mutants::bodyOf(m.text));
        EXPECT_EQ(mutants::mutate(body, seed).text, m.text);
        sound += reads;
        changed += m.text != base;
    }
    EXPECT_GT(sound, kMutants / 5);
    EXPECT_GT(changed, kMutants * 9 / 10);
}
