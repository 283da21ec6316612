#include "platform/Prefs.hpp"

#include <climits>
#include <fstream>
#include <gtest/gtest.h>

#include "TempDir.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Log.hpp"

using namespace std::string_literals;
using Names = std::vector<std::string>;

namespace {

void put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

bool mentions(const std::string& line, const std::string& what) { return line.find(what) != std::string::npos; }

}  // namespace

TEST(Prefs, MissingKeysReadZeroAndEmpty) {
    TempDir dir;
    Log log;
    FilePrefs file(dir / "prefs.txt", log);
    MemoryPrefs memory;
    for (PreferenceStore* p : {static_cast<PreferenceStore*>(&file), static_cast<PreferenceStore*>(&memory)}) {
        EXPECT_EQ(p->getInt("numPlayer"), 0);
        EXPECT_EQ(p->getString("cardSize"), "");
        EXPECT_FALSE(p->hasKey("numPlayer"));
    }
    EXPECT_TRUE(log.recent().empty());
    EXPECT_EQ(dir.names(), Names{});  // reading writes nothing
}

TEST(Prefs, IntAndStringAreToldApart) {
    MemoryPrefs p;
    p.setString("n", "5");
    p.setInt("z", 0);
    EXPECT_EQ(p.getInt("n"), 0);
    EXPECT_EQ(p.getString("n"), "5");
    EXPECT_EQ(p.getString("z"), "");
    EXPECT_TRUE(p.hasKey("z"));
    p.setInt("n", 7);  // a write of the other type replaces the value
    EXPECT_EQ(p.getInt("n"), 7);
    EXPECT_EQ(p.getString("n"), "");
}

TEST(Prefs, PersistAcrossInstances) {
    TempDir dir;
    const std::string path = dir / "scala40/prefs.txt";  // folder made on the first write
    Log log;
    {
        FilePrefs a(path, log);
        a.setInt("numPlayer", 4);
        a.setInt("audioState", 0);
        a.setString("cardSize", "cards_big");
        a.setString("empty", "");
        a.setInt("idxCurrPl", 1);
        a.setInt("idxCurrPl", 3);  // the last write wins
        a.setString("was int", "now string");
        a.setInt("was string", 9);
    }
    FilePrefs b(path, log);
    EXPECT_EQ(b.getInt("numPlayer"), 4);
    EXPECT_EQ(b.getInt("audioState"), 0);
    EXPECT_TRUE(b.hasKey("audioState"));
    EXPECT_EQ(b.getString("cardSize"), "cards_big");
    EXPECT_TRUE(b.hasKey("empty"));
    EXPECT_EQ(b.getInt("idxCurrPl"), 3);
    EXPECT_EQ(b.getInt("cardSize"), 0);
    EXPECT_EQ(b.getString("numPlayer"), "");
    EXPECT_EQ(b.values().size(), 7u);
    EXPECT_TRUE(log.recent().empty());
    EXPECT_EQ(dir.names("scala40"), Names{"prefs.txt"});
}

TEST(Prefs, OddKeysAndValuesRoundTrip) {
    const std::string odd[] = {
        "",           "=",          "a=b",     "==",      "\\",       "\\n",     "ends with \\",
        "new\nline",  "\r\n",       "\n",      "end",     "i x=1",    "scala40-prefs 1",
        " spaced ",   "tab\there",  "\x1b[2J", "\x7f",    "ünïcödé",  "nul\0byte"s,
        "\\x41",      "%s%n",       "\xff\xfe",
    };
    TempDir dir;
    const std::string path = dir / "prefs.txt";
    Log log;
    {
        FilePrefs a(path, log);
        int n = 0;
        for (const auto& s : odd) {
            a.setString("s:" + s, s);
            a.setInt(s, n++);
        }
        a.setInt("min", INT_MIN);
        a.setInt("max", INT_MAX);
    }
    FilePrefs b(path, log);
    int n = 0;
    for (const auto& s : odd) {
        EXPECT_EQ(b.getString("s:" + s), s) << printable(s);
        EXPECT_EQ(b.getInt(s), n++) << printable(s);
    }
    EXPECT_EQ(b.getInt("min"), INT_MIN);
    EXPECT_EQ(b.getInt("max"), INT_MAX);
    EXPECT_EQ(b.values().size(), 2 * std::size(odd) + 2);
    EXPECT_TRUE(log.recent().empty()) << log.recent().front();
}

TEST(Prefs, DamagedFileIsReadAsEmptyLoggedOnceAndKeptAside) {
    const std::string good = encodePrefs({{"audioState", 1}, {"cardSize", std::string("cards")}});
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"garbage bytes", "\xff\xfe\0\x01garbage\n\x80"s},
        {"entry cut short", good.substr(0, good.find("cards") + 2)},
        {"cut at a line end", good.substr(0, good.find("end"))},
        {"empty file", ""},
        {"int out of range", "scala40-prefs 1\ni a=99999999999\nend\n"},
        {"int with junk", "scala40-prefs 1\ni a=1x\nend\n"},
        {"unknown escape", "scala40-prefs 1\ns a=\\q\nend\n"},
        {"key without value", "scala40-prefs 1\ns lonely\nend\n"},
        {"unknown type", "scala40-prefs 1\nf a=1.5\nend\n"},
        {"key twice", "scala40-prefs 1\ni a=1\ni a=2\nend\n"},
        {"text after the end", good + "i b=2\n"},
        {"another format", "scala40-prefs 2\nend\n"},
        {"CRLF lines", "scala40-prefs 1\r\nend\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir / "prefs.txt";
        put(path, c.bytes);
        Log log;
        FilePrefs p(path, log);
        EXPECT_TRUE(p.values().empty());
        EXPECT_EQ(p.getInt("audioState"), 0);
        ASSERT_EQ(log.recent().size(), 1u);
        EXPECT_TRUE(mentions(log.recent()[0], "prefs.txt.bad")) << log.recent()[0];
        EXPECT_EQ(readFile(path + ".bad"), c.bytes);

        // Saving afterwards writes a fresh file and leaves the kept one alone.
        p.setInt("numPlayer", 2);
        EXPECT_EQ(dir.names(), (Names{"prefs.txt", "prefs.txt.bad"}));
        EXPECT_EQ(readFile(path + ".bad"), c.bytes);
        EXPECT_EQ(FilePrefs(path, log).getInt("numPlayer"), 2);
        EXPECT_EQ(log.recent().size(), 1u);
    }
}

TEST(Prefs, EarlierBadFileIsNotOverwritten) {
    TempDir dir;
    const std::string path = dir / "prefs.txt";
    Log log;
    put(path, "first damage");
    FilePrefs{path, log};
    put(path, "second damage");
    FilePrefs{path, log};
    EXPECT_EQ(readFile(path + ".bad"), "first damage");
    EXPECT_EQ(readFile(path + ".bad.2"), "second damage");
    EXPECT_EQ(log.recent().size(), 2u);
}

TEST(Prefs, FolderInPlaceOfTheFileIsMovedAside) {
    TempDir dir;
    const std::string path = dir / "prefs.txt";
    ASSERT_TRUE(makeDirectories(path));
    Log log;
    FilePrefs p(path, log);
    EXPECT_EQ(log.recent().size(), 1u);
    p.setInt("audioState", 1);
    EXPECT_EQ(FilePrefs(path, log).getInt("audioState"), 1);
}

TEST(Prefs, WriteFailureIsLoggedOnceAndTheValueStillHolds) {
    TempDir dir;
    put(dir / "config", "a plain file where the folder should be");
    Log log;
    FilePrefs p(dir / "config/prefs.txt", log);
    EXPECT_TRUE(log.recent().empty());
    p.setInt("audioState", 1);
    p.setString("cardSize", "cards");
    EXPECT_EQ(p.getInt("audioState"), 1);
    EXPECT_EQ(p.getString("cardSize"), "cards");
    EXPECT_FALSE(p.lastWriteOk());
    ASSERT_EQ(log.recent().size(), 1u);
    EXPECT_TRUE(mentions(log.recent()[0], "cannot save")) << log.recent()[0];
}

TEST(Prefs, FailedWriteLeavesTheOldFileIntact) {
    TempDir dir;
    const std::string path = dir / "prefs.txt";
    Log log;
    FilePrefs p(path, log);
    p.setInt("numPlayer", 4);
    const auto before = readFile(path);
    ASSERT_TRUE(before);
    {
        FileSizeLimit limit(before->size() + 10);
        p.setString("long", std::string(4000, 'x'));
    }
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(dir.names(), Names{"prefs.txt"});
    EXPECT_EQ(p.getString("long").size(), 4000u);
    EXPECT_EQ(log.recent().size(), 1u);

    // Once writing works again, nothing set in between is missing from the file.
    p.setInt("audioState", 1);
    EXPECT_TRUE(p.lastWriteOk());
    FilePrefs again(path, log);
    EXPECT_EQ(again.getInt("numPlayer"), 4);
    EXPECT_EQ(again.getString("long").size(), 4000u);
    EXPECT_EQ(again.getInt("audioState"), 1);
}
