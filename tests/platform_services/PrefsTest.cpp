#include "platform/Prefs.hpp"

#include <atomic>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "TempDir.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/SafeRead.hpp"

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

TEST(Prefs, BadLinesAreLeftOutAndTheRestKept) {
    const std::string good = encodePrefs({{"audioState", 1}, {"cardSize", std::string("cards")}});
    std::string manyBad = "scala40-prefs 1\ni audioState=1\n";
    for (int i = 0; i < 30; ++i)
        manyBad += "? junk\n";
    manyBad += "end\n";
    struct Case {
        const char* name;
        std::string bytes;
        PrefMap values;
        std::size_t logLines;
    };
    const PrefMap both{{"audioState", 1}, {"cardSize", std::string("cards")}};
    const PrefMap audio{{"audioState", 1}};
    const Case cases[] = {
        {"CRLF line ends", "scala40-prefs 1\r\ni audioState=1\r\ns cardSize=cards\r\nend\r\n", both, 0},
        {"a sign before the number", "scala40-prefs 1\ni audioState=1\ni tipoOrder=+4\ns cardSize=cards\nend\n", both, 1},
        {"int out of range", "scala40-prefs 1\ni a=99999999999\ni audioState=1\nend\n", audio, 1},
        {"int with junk", "scala40-prefs 1\ni a=1x\ni audioState=1\nend\n", audio, 1},
        {"unknown escape", "scala40-prefs 1\ns a=\\q\ni audioState=1\nend\n", audio, 1},
        {"key without value", "scala40-prefs 1\ns lonely\ni audioState=1\nend\n", audio, 1},
        {"unknown type", "scala40-prefs 1\nf a=1.5\ni audioState=1\nend\n", audio, 1},
        {"raw control byte", "scala40-prefs 1\ns a=\x1b[2J\ni audioState=1\nend\n", audio, 1},
        {"key twice: the first stands", "scala40-prefs 1\ni audioState=1\ni audioState=2\nend\n", audio, 1},
        // the cut line and the missing end line
        {"entry cut short", good.substr(0, good.find("cards") + 2), audio, 2},
        {"cut at a line end", good.substr(0, good.find("end")), both, 1},
        {"text after the end", good + "i b=2\n", both, 1},
        {"no header, entries read", "i audioState=1\nend\n", audio, 1},
        {"thirty bad lines: ten told, then a count", manyBad, audio, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir / "prefs.txt";
        put(path, c.bytes);
        Log log;
        FilePrefs p(path, log);
        EXPECT_EQ(p.values(), c.values);
        EXPECT_EQ(log.recent().size(), c.logLines);
        for (const auto& line : log.recent())
            EXPECT_TRUE(mentions(line, "prefs.txt")) << line;
        EXPECT_EQ(dir.names(), Names{"prefs.txt"});  // nothing set aside, and reading writes nothing
    }
}

// What the store makes of a path that holds no settings file at all: a hostile or damaged file is
// never read past its kind and size, never blocks the start, and is kept aside as prefs.txt.bad.
TEST(Prefs, HostilePathsAreSetAsideWithoutBeingRead) {
    const std::string good = encodePrefs({{"audioState", 1}, {"cardSize", std::string("cards")}});
    // A real settings file, only far too big: 2 MiB of valid entries.
    std::string huge = "scala40-prefs 1\n";
    for (int i = 0; huge.size() < (2u << 20); ++i)
        huge += "i k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    huge += "end\n";
    enum Make { bytes, fifo, linkToZero, sparse, linkToGood, danglingLink, folder };
    struct Case {
        const char* name;
        Make make;
        std::string content;  // the bytes, for bytes (and the target's, for linkToGood)
        bool readsGood;       // the settings come out as in good
        bool setAside;        // prefs.txt.bad holds what was there
    };
    const Case cases[] = {
        {"garbage with NUL bytes", bytes, "\xff\xfe\0\x01garbage\n\x80"s, false, true},
        {"empty file", bytes, "", false, true},
        {"another format", bytes, "scala40-prefs 2\ni audioState=1\nend\n", false, true},
        {"text with no entry", bytes, "hello\nworld\n", false, true},
        {"over the size cap", bytes, huge, false, true},
        {"FIFO", fifo, good, false, true},
        {"link to /dev/zero", linkToZero, "", false, true},
        {"4 GiB sparse file", sparse, good, false, true},
        {"folder", folder, "", false, true},
        {"link to a settings file", linkToGood, good, true, false},
        {"dangling link", danglingLink, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir / "prefs.txt";
        std::atomic<bool> done{false};
        std::thread writer;
        switch (c.make) {
        case bytes: put(path, c.content); break;
        case fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            // Should the store open the FIFO, a writer turns up and feeds it good settings, so a
            // store that reads it is caught out rather than blocked for ever.
            writer = std::thread([&] {
                while (!done) {
                    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) {
                        (void)!::write(fd, c.content.data(), c.content.size());
                        ::close(fd);
                        return;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            });
            break;
        case linkToZero: ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); break;
        case sparse:
            put(path, c.content);
            ASSERT_EQ(::truncate(path.c_str(), off_t(4) << 30), 0);
            break;
        case linkToGood:
            put(dir / "elsewhere", c.content);
            ASSERT_EQ(::symlink("elsewhere", path.c_str()), 0);
            break;
        case danglingLink: ASSERT_EQ(::symlink("nowhere", path.c_str()), 0); break;
        case folder: ASSERT_TRUE(makeDirectories(path)); break;
        }
        Log log;
        struct stat before {};
        ::lstat(path.c_str(), &before);
        {
            FilePrefs p(path, log);
            done = true;
            if (writer.joinable())
                writer.join();
            EXPECT_EQ(p.getInt("audioState"), c.readsGood ? 1 : 0);
            EXPECT_EQ(p.values().size(), c.readsGood ? 2u : 0u);
            EXPECT_EQ(log.recent().size(), c.setAside ? 1u : 0u);
            struct stat aside {};
            EXPECT_EQ(::lstat((path + ".bad").c_str(), &aside) == 0, c.setAside);
            if (c.setAside && !log.recent().empty()) {
                EXPECT_TRUE(mentions(log.recent()[0], "prefs.txt.bad")) << log.recent()[0];
                EXPECT_EQ(aside.st_ino, before.st_ino);  // the very thing that was there, kept
            }
            p.setInt("numPlayer", 2);
        }
        // The next write makes a fresh file, and the kept one stays as it was.
        EXPECT_EQ(FilePrefs(path, log).getInt("numPlayer"), 2);
        if (c.make == bytes) {
            EXPECT_EQ(readFile(path + ".bad"), c.content.size() <= kMaxGameFileBytes ? std::optional(c.content) : std::nullopt);
        }
    }
}

TEST(Prefs, ABurstOfChangesIsWrittenOnce) {
    TempDir dir;
    const std::string path = dir / "prefs.txt";
    Log log;
    FilePrefs p(path, log);
    // what a four-player start sets
    for (const char* key : {"numPlayer", "privacyPolicyAccepted", "audioState", "vibrateState", "cardSize",
                            "selectedTableColor", "selectedCardsColor", "tipoOrder", "whCurr", "idxCurrPl", "x"})
        p.setInt(key, 1);
    EXPECT_TRUE(p.pending());
    EXPECT_EQ(dir.names(), Names{});  // no write per change
    p.flush();
    EXPECT_FALSE(p.pending());
    EXPECT_EQ(FilePrefs(path, log).values().size(), 11u);

    // Nothing new: the file is not written again (a file put there since stays as it is).
    const std::string other = encodePrefs({{"other", 7}});
    put(path, other);
    p.setInt("numPlayer", 1);  // the value it already holds
    p.flush();
    EXPECT_EQ(readFile(path), other);
    EXPECT_TRUE(log.recent().empty());
}

// The engine writes the settings a frame changed at the end of that frame, and what is left on the
// way out; a scene that sets eleven values while it is built costs one write, not eleven.
TEST(Prefs, EngineFlushesAtTheEndOfTheFrameAndOnTheWayOut) {
    TempDir dir;
    const std::string path = dir / "prefs.txt";
    Log log;
    FilePrefs prefs(path, log);
    EngineServices services;
    services.prefs = &prefs;
    services.log = &log;
    auto engine = std::make_unique<Engine>(services, ScreenInfo{});
    engine->registerScene("Game", [&](Scene&) {
        for (int i = 0; i < 11; ++i)
            prefs.setInt("k" + std::to_string(i), i);
    });
    engine->loadScene("Game");
    EXPECT_TRUE(prefs.pending());
    engine->frame(1.0 / 60);
    EXPECT_FALSE(prefs.pending());
    EXPECT_EQ(FilePrefs(path, log).values().size(), 11u);

    prefs.setInt("late", 1);
    engine.reset();
    EXPECT_EQ(FilePrefs(path, log).getInt("late"), 1);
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
    p.flush();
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
    p.flush();
    p.setInt("audioState", 2);  // tried again at the next change, not logged again
    p.flush();
    EXPECT_EQ(p.getInt("audioState"), 2);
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
    p.flush();
    const auto before = readFile(path);
    ASSERT_TRUE(before);
    {
        FileSizeLimit limit(before->size() + 10);
        p.setString("long", std::string(4000, 'x'));
        p.flush();
    }
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(dir.names(), Names{"prefs.txt"});
    EXPECT_EQ(p.getString("long").size(), 4000u);
    EXPECT_EQ(log.recent().size(), 1u);

    // Once writing works again, nothing set in between is missing from the file.
    p.setInt("audioState", 1);
    p.flush();
    EXPECT_TRUE(p.lastWriteOk());
    FilePrefs again(path, log);
    EXPECT_EQ(again.getInt("numPlayer"), 4);
    EXPECT_EQ(again.getString("long").size(), 4000u);
    EXPECT_EQ(again.getInt("audioState"), 1);
}

// Two windows on one settings file: each write keeps what the other copy changed, and only the keys
// this copy changed go over it.
TEST(Prefs, TwoStoresOnOneFileKeepEachOthersChanges) {
    TempDir dir;
    const std::string path = dir / "prefs.txt";
    Log log;
    FilePrefs a(path, log), b(path, log);
    a.setInt("selectedTableColor", 2);
    a.flush();
    b.setInt("windowWidth", 900);
    b.flush();
    a.setInt("audioState", 0);
    a.flush();
    b.setInt("selectedTableColor", 3);  // the later change of one key wins
    b.flush();
    const PrefMap both{{"audioState", 0}, {"selectedTableColor", 3}, {"windowWidth", 900}};
    EXPECT_EQ(FilePrefs(path, log).values(), both);
    EXPECT_TRUE(log.recent().empty());
}

// The same with processes that write at once, under the data folder's lock: no change goes.
TEST(Prefs, ProcessesWritingAtOnceLoseNoChange) {
    TempDir dir;
    const std::string path = dir / "prefs.txt";
    constexpr int kProcesses = 3, kChanges = 60;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log log;
            FilePrefs prefs(path, log, dir / FileLock::kFileName);
            for (int i = 0; i < kChanges; ++i) {
                prefs.setInt("p" + std::to_string(p) + "." + std::to_string(i), i);
                prefs.flush();
            }
            ::_exit(prefs.lastWriteOk() && log.recent().empty() ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy logged a fault";
    }
    Log log;
    FilePrefs all(path, log);
    EXPECT_EQ(all.values().size(), std::size_t(kProcesses * kChanges));
    for (int p = 0; p < kProcesses; ++p)
        for (int i = 0; i < kChanges; ++i)
            EXPECT_EQ(all.getInt("p" + std::to_string(p) + "." + std::to_string(i)), i) << p << "." << i;
}

// A settings file that is a link, as a dotfile manager sets it up: the link stays and the file it leads
// to is replaced, in that file's folder; a link to anything that is not this user's settings file is
// never written through (the link gives way to a file of our own, and the log says so).
TEST(Prefs, ALinkedSettingsFileStaysALinkWhenItLeadsToOurSettings) {
    const std::string good = encodePrefs({{"audioState", 1}});
    const std::string passwd = "root:x:0:0:root:/root:/bin/bash\n";
    enum Make { link, chain, dangling, notSettings, foreign, turnedBad };
    struct Case {
        const char* name;
        Make make;
        bool followed;  // the link stays and its target gets the change
        bool logged;    // a line on the link not followed
    };
    const Case cases[] = {
        {"a link to a settings file in another folder", link, true, false},
        {"a link to a link to a settings file", chain, true, false},
        {"a dangling link: nothing is made through it", dangling, false, true},
        {"a link to what is no settings file", notSettings, false, false},  // set aside as it is read
        {"a link to another user's settings file", foreign, false, true},
        {"a link whose target turned into no settings file", turnedBad, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.make == foreign && ::geteuid() != 0) {
            std::puts("(another user's file needs root to make: case left out)");
            continue;
        }
        TempDir dir;
        ASSERT_TRUE(makeDirectories(dir / "dotfiles") && makeDirectories(dir / "config"));
        const std::string path = dir / "config/prefs.txt";
        const std::string target = dir / "dotfiles/scala40-prefs";
        put(target, c.make == notSettings ? passwd : good);
        switch (c.make) {
        case chain:
            ASSERT_EQ(::symlink("scala40-prefs", (dir / "dotfiles/current").c_str()), 0);
            ASSERT_EQ(::symlink("../dotfiles/current", path.c_str()), 0);
            break;
        case dangling: ASSERT_EQ(::symlink("../dotfiles/missing", path.c_str()), 0); break;
        case foreign: ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0); [[fallthrough]];
        default: ASSERT_EQ(::symlink("../dotfiles/scala40-prefs", path.c_str()), 0);
        }
        Log log;
        const std::string before = readFile(target).value_or("");
        {
            FilePrefs p(path, log);
            log.clearRecent();
            if (c.make == turnedBad)
                put(target, passwd);
            p.setInt("numPlayer", 4);
            p.flush();
            EXPECT_TRUE(p.lastWriteOk());
        }
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_EQ(S_ISLNK(st.st_mode), c.followed);
        EXPECT_EQ(FilePrefs(path, log).getInt("numPlayer"), 4);
        if (c.followed) {
            EXPECT_EQ(FilePrefs(target, log).values(), (PrefMap{{"audioState", 1}, {"numPlayer", 4}}));
            EXPECT_EQ(dir.names("dotfiles").size(), c.make == chain ? 2u : 1u) << "a temporary file was left";
        } else {
            EXPECT_EQ(readFile(target).value_or(""), c.make == turnedBad ? passwd : before);
            EXPECT_FALSE(readFile(dir / "dotfiles/missing"));
        }
        bool told = false;
        for (const auto& line : log.recent())
            told = told || mentions(line, "is a link");
        EXPECT_EQ(told, c.logged);
    }
}

// A target that cannot be written: logged, the link and the target as they were, the value held.
TEST(Prefs, ALinkedTargetThatCannotBeWrittenIsLoggedAndTheValueHolds) {
    TempDir dir;
    const std::string target = dir / "elsewhere";
    const std::string path = dir / "prefs.txt";
    put(target, encodePrefs({{"audioState", 1}}));
    ASSERT_EQ(::symlink("elsewhere", path.c_str()), 0);
    const auto before = readFile(target);
    Log log;
    FilePrefs p(path, log);
    {
        FileSizeLimit limit(before->size() + 10);
        p.setString("long", std::string(4000, 'x'));
        p.flush();
    }
    EXPECT_FALSE(p.lastWriteOk());
    EXPECT_EQ(p.getString("long").size(), 4000u);
    ASSERT_EQ(log.recent().size(), 1u);
    EXPECT_TRUE(mentions(log.recent()[0], "cannot save") && mentions(log.recent()[0], "elsewhere")) << log.recent()[0];
    EXPECT_EQ(readFile(target), before);
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(dir.names(), (Names{"elsewhere", "prefs.txt"}));
}
