#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "card/CardToken.hpp"
#include "deck/UtilGame.hpp"
#include "play/DealNumber.hpp"
#include "game/SaveGame.hpp"
#include "platform/DataFiles.hpp"
#include "platform/Log.hpp"
#include "play/Random.hpp"
#include "platform_services/TempDir.hpp"

namespace {

int code(const std::string& t) {
    const auto id = parseCardToken(t);
    return UtilGame::getCodeCard(id->valore, id->seme, id->dorso);
}

// A four-player game in the middle: a run with a joker for the 9 of hearts, a set of queens, every
// other card shared out between the stock, the pile and the hands.
SavedGame midGame() {
    SavedGame g;
    g.dealNumber = 48213;
    g.numeroPl = 4;
    g.idxInitPl = 1;
    g.idxCurrPl = 3;
    g.numeroTurni = 5;
    std::set<int> used;
    std::vector<SavedCard> run;
    for (const char* t : {"10c", "X6", "8c", "7c"}) {
        SavedCard c;
        c.code = code(t);
        used.insert(c.code);
        run.push_back(c);
    }
    run[1].valoreOrd = run[1].valoreOrdFreez = 9;
    run[1].mySemeOrder = run[1].mySemeOrderFreez = 2;
    std::vector<SavedCard> set;
    for (const char* t : {"Qd", "Qc.1", "Qb"}) {
        SavedCard c;
        c.code = code(t);
        used.insert(c.code);
        set.push_back(c);
    }
    g.table = {run, set};
    g.seats[0].opened = g.seats[0].drawn = true;
    int seat = 0;
    for (int c = 1; c <= UtilGame::NUM_CARDS; ++c) {
        if (used.count(c)) continue;
        if (g.pile.size() < 3) g.pile.push_back(c);
        else if (g.seats[3].hand.size() < 10) {
            g.seats[size_t(seat)].hand.push_back(c);
            seat = (seat + 1) % 4;
        } else g.stock.push_back(c);
    }
    return g;
}

struct SaveFolder {
    TempDir dir;
    Log log;
    DataFiles files{dir.path, log};
    void put(const std::vector<std::string>& lines) {
        std::ofstream out(SaveGame::path(files));
        for (const auto& l : lines) out << l << "\n";
    }
    bool logged(const std::string& what) const {
        for (const auto& l : log.recent())
            if (l.find(what) != std::string::npos) return true;
        return false;
    }
};

// the lines of g with the closing hash made again, so that only the content is wrong
std::vector<std::string> rehashed(std::vector<std::string> body) {
    body.pop_back();
    // FNV-1a 64 of the lines, each closed by a newline, as the format defines the end line
    std::uint64_t h = 1469598103934665603ull;
    for (const std::string& l : body) {
        for (unsigned char c : l) h = (h ^ c) * 1099511628211ull;
        h = (h ^ '\n') * 1099511628211ull;
    }
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    body.push_back(std::string("end ") + buf);
    return body;
}

}  // namespace

// The shuffle of a number is pinned: the first eight codes of three numbers, worked out with a
// separate implementation of mt19937_64 (checked against the standard's 10000th value) through the
// same range mapping and draw-and-remove shuffle, seeded with the salt plus the number.
TEST(DealNumber, ShuffleIsPinnedAndAPermutation) {
    const struct {
        int number;
        std::vector<int> first;
    } cases[] = {
        {1, {30, 25, 84, 42, 28, 52, 9, 91}},
        {48213, {31, 105, 10, 75, 86, 49, 4, 37}},
        {999999, {54, 81, 15, 37, 59, 51, 89, 75}},
    };
    for (const auto& c : cases) {
        const std::vector<int> deck = DealNumber::shuffle(c.number);
        ASSERT_EQ(deck.size(), 108u);
        EXPECT_EQ(std::vector<int>(deck.begin(), deck.begin() + 8), c.first) << c.number;
        EXPECT_EQ(std::set<int>(deck.begin(), deck.end()).size(), 108u);
        EXPECT_EQ(DealNumber::shuffle(c.number), deck);
    }
}

TEST(DealNumber, FirstSeatParseAndFreshNumbers) {
    // number mod seats in play: with four 0..3, with two 0 south or 2 north
    const struct {
        int number, players, seat;
    } seats[] = {{48213, 4, 1}, {48212, 4, 0}, {48215, 4, 3}, {48213, 2, 2}, {48214, 2, 0}};
    for (const auto& s : seats) EXPECT_EQ(DealNumber::firstSeat(s.number, s.players), s.seat) << s.number;

    EXPECT_EQ(DealNumber::parse("48213"), 48213);
    for (const char* bad : {"", "0", "1000000", "-5", "12a", " 7", "99999999999"})
        EXPECT_FALSE(DealNumber::parse(bad)) << bad;

    // a fresh number keeps the turn going round: it begins with the seat asked for, and is in range
    Random r(7);
    for (int i = 0; i < 200; ++i) {
        const int players = i % 2 ? 4 : 2;
        const int seat = players == 4 ? i % 4 : (i % 4 < 2 ? 0 : 2);
        const int n = DealNumber::fresh(r, seat, players);
        EXPECT_TRUE(DealNumber::valid(n));
        EXPECT_EQ(DealNumber::firstSeat(n, players), seat);
    }
}

TEST(SaveFile, RoundTripAndSummary) {
    SavedGame g = midGame();
    g.taken = g.seats[3].hand.back();  // taken from the pile by the seat in turn
    // what the seats threw and took from the pile goes with the save
    g.seats[1].thrown = {g.pile.front()};
    g.seats[3].taken = {g.taken};
    ASSERT_EQ(SaveGame::check(g), "");
    std::string why;
    const auto back = SaveGame::fromLines(SaveGame::toLines(g), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, g);
    EXPECT_EQ(SaveGame::summary(g), "4 giocatori - partita n. 48213 - turno 5");

    SaveFolder f;
    EXPECT_FALSE(SaveGame::exists(f.files));
    ASSERT_TRUE(SaveGame::write(f.files, g));
    EXPECT_TRUE(SaveGame::exists(f.files));
    EXPECT_EQ(SaveGame::load(f.files), g);
    SaveGame::remove(f.files);
    EXPECT_FALSE(SaveGame::exists(f.files));
}

// Every kind of bad save is set aside with a log line and counts as none.
TEST(SaveFile, BadSavesAreSetAside) {
    const std::vector<std::string> good = SaveGame::toLines(midGame());
    auto edit = [&](auto f) {
        std::vector<std::string> l = good;
        f(l);
        return l;
    };
    auto line = [](std::vector<std::string>& l, const std::string& key) -> std::string& {
        for (auto& s : l)
            if (s.rfind(key, 0) == 0) return s;
        return l.front();
    };
    const struct {
        const char* what;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty", {}},
        {"truncated", edit([](auto& l) { l.resize(l.size() - 3); })},
        {"a byte changed", edit([&](auto& l) { line(l, "stock")[7] ^= 1; })},
        {"a future version", rehashed(edit([](auto& l) { l[0] = "scala40-partita 2"; }))},
        {"not a save", {"scala40-prefs 1", "i numPlayer=4"}},
        {"a card twice", rehashed(edit([&](auto& l) { line(l, "pile") += " 7c"; }))},
        {"a card missing", rehashed(edit([&](auto& l) {
             std::string& s = line(l, "stock");
             s.erase(s.rfind(' '));
         }))},
        {"a seat not in play with cards", rehashed(edit([&](auto& l) { line(l, "players") = "players 2"; }))},
        {"an unknown item", rehashed(edit([](auto& l) { l.insert(l.end() - 1, "bonus 3"); }))},
        {"a bad joker record", rehashed(edit([&](auto& l) {
             std::string& s = line(l, "col");
             s.replace(s.find(":9,"), 3, ":x,");
         }))},
        {"a throw of no card", rehashed(edit([](auto& l) { l.insert(l.end() - 1, "thrown 1 Zz"); }))},
        {"pickups of no seat", rehashed(edit([](auto& l) { l.insert(l.end() - 1, "pickups 7 7c"); }))},
        {"a seat's throws twice", rehashed(edit([](auto& l) {
             l.insert(l.end() - 1, "thrown 2 7c");
             l.insert(l.end() - 1, "thrown 2 8c");
         }))},
        {"a column of two", rehashed(edit([&](auto& l) { line(l, "col Qd") = "col Qd Qc.1"; }))},
        {"taken from the pile, not in the hand in turn", rehashed(edit([&](auto& l) {
             l.insert(l.end() - 1, "taken " + line(l, "pile").substr(5, line(l, "pile").find(' ', 5) - 5));
         }))},
    };
    for (const auto& c : cases) {
        SaveFolder f;
        f.put(c.lines);
        EXPECT_FALSE(SaveGame::exists(f.files, &f.log)) << c.what;
        EXPECT_FALSE(std::filesystem::exists(SaveGame::path(f.files))) << c.what;
        EXPECT_TRUE(std::filesystem::exists(SaveGame::path(f.files) + ".bad")) << c.what;
        EXPECT_TRUE(f.logged("saved game set aside")) << c.what;
    }
}

// Writing, removing and setting aside the save (as unreadable, or after a resume that found its table
// unsound) take the data folder's lock, as the statistics do:
// while another copy of the game holds it each waits, then goes ahead and says so.
TEST(SaveFile, EveryChangeOfTheSaveTakesTheFoldersLock) {
    TempDir dir;
    Log log;
    DataFiles files(dir / "files", log, dir / FileLock::kFileName);
    files.folderLock().setWait(std::chrono::milliseconds(10));
    FileLock other(dir / FileLock::kFileName);
    const SavedGame g = midGame();
    const struct {
        const char* what;
        std::function<void()> act;
        bool saved;
    } cases[] = {
        {"write", [&] { EXPECT_TRUE(SaveGame::write(files, g)); }, true},
        {"set aside", [&] {
             std::ofstream(SaveGame::path(files)) << "damaged\n";
             EXPECT_FALSE(SaveGame::load(files, &log));
         }, false},
        {"remove", [&] { SaveGame::remove(files); }, false},
        // what the game does with a save whose table is not sound
        {"set aside after the resume", [&] { EXPECT_TRUE(SaveGame::setAside(files)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SaveGame::write(files, g));  // the lock free: nothing said
        log.clearRecent();
        {
            FileLock::Guard held = other.take();
            ASSERT_TRUE(held.held());
            c.act();
        }
        EXPECT_EQ(std::filesystem::exists(SaveGame::path(files)), c.saved);
        bool told = false;
        for (const auto& l : log.recent()) told = told || l.find("cannot lock") != std::string::npos;
        EXPECT_TRUE(told);
        // a sound save is read without the lock
        if (c.saved) {
            FileLock::Guard held = other.take();
            log.clearRecent();
            EXPECT_EQ(SaveGame::load(files, &log), g);
            EXPECT_TRUE(log.recent().empty());
        }
    }
}
