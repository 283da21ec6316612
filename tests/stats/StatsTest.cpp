#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/AtomicFile.hpp"
#include "platform/DataFiles.hpp"
#include "platform/Log.hpp"
#include "platform_services/TempDir.hpp"
#include "stats/MgrDbFile.hpp"

namespace {

using Lines = std::vector<std::string>;

// A data folder as the game has it: <dir>/files, with the statistics beside it in <dir>.
struct Store {
    TempDir dir;
    Log log;
    DataFiles files{dir / "files", log};

    void put(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
    std::string text(const std::string& name) const { return readFile(dir / name).value_or("<none>"); }
    int get(int typeStat, int key) { return MgrDbFile::getStatistiche(files, typeStat, key); }
    void incr(int typeStat, int key) { MgrDbFile::incrStatistiche(files, typeStat, key, &log); }
};

}  // namespace

TEST(Stats, PathIsBesideThePersistentDataFolder) {
    Log log;
    const std::pair<const char*, const char*> rows[] = {
        {"/x/y/files", "/x/y/stati2"},
        {"/x/y/files/", "/x/y/stati2"},  // a stray trailing slash names the same folder
        {"/files", "/stati2"},
    };
    for (auto [data, expected] : rows) {
        DataFiles files(data, log);
        EXPECT_EQ(MgrDbFile::pathFor(files, "stati2"), expected) << data;
    }
}

TEST(Stats, FreshInstallation) {
    Store s;
    for (int key = 1; key <= 5; ++key) {
        EXPECT_EQ(s.get(4, key), 0);
        EXPECT_EQ(s.get(2, key), 0);
    }
    EXPECT_EQ(MgrDbFile::loadStatistiche(s.files, "stati4"), Lines(5, "0"));
    EXPECT_EQ(s.dir.names(), Lines{}) << "reading created a file";

    // the first two-player deal
    s.incr(2, 1);
    EXPECT_EQ(s.text("stati2"), "1\n0\n0\n0\n0\n");
    EXPECT_EQ(s.dir.names(), Lines{"stati2"});
    EXPECT_EQ(s.get(2, 1), 1);
    EXPECT_TRUE(s.log.recent().empty());
}

TEST(Stats, TwoPlayersUseStati2AndEveryOtherCountStati4) {
    const std::pair<int, const char*> rows[] = {
        {2, "stati2"}, {4, "stati4"}, {3, "stati4"}, {0, "stati4"}, {-2, "stati4"}};
    for (auto [typeStat, name] : rows) {
        SCOPED_TRACE(typeStat);
        Store s;
        s.put("stati2", "20\n0\n0\n0\n0\n");
        s.put("stati4", "40\n0\n0\n0\n0\n");
        const int before = std::string(name) == "stati2" ? 20 : 40;
        EXPECT_EQ(s.get(typeStat, 1), before);
        s.incr(typeStat, 3);
        EXPECT_EQ(s.text(name), std::to_string(before) + "\n0\n1\n0\n0\n");
        EXPECT_EQ(s.text(std::string(name) == "stati2" ? "stati4" : "stati2"),
                  before == 20 ? "40\n0\n0\n0\n0\n" : "20\n0\n0\n0\n0\n");
    }
}

TEST(Stats, IncrementKeepsEveryOtherLineAsItWas) {
    struct Row {
        const char* before;
        int key;
        const char* after;
    };
    const Row rows[] = {
        {"7\n3\n2\n9\n4\n", 1, "8\n3\n2\n9\n4\n"},
        {"7\n3\n2\n9\n4\n", 2, "7\n4\n2\n9\n4\n"},
        {"7\n3\n2\n9\n4\n", 3, "7\n3\n3\n9\n4\n"},
        // seven lines: the two beyond the records go back untouched, whatever they hold
        {"1\n2\n3\n4\n5\nsei\n 7 \n", 2, "1\n3\n3\n4\n5\nsei\n 7 \n"},
        // CRLF and lone CR in, LF out; a final line without a break is still a line
        {"5\r\n2\r\n2\r\n0\r\n0\r\n", 1, "6\n2\n2\n0\n0\n"},
        {"5\r2\r2\r0\r0", 3, "5\n2\n3\n0\n0\n"},
        // blanks and a sign are read; the counter is written plainly, the others as they were
        {" 5 \n+2\n\t2\n0\n0\n", 1, "6\n+2\n\t2\n0\n0\n"},
        {"1\n-4\n0\n0\n0\n", 2, "1\n-3\n0\n0\n0\n"},
        // fewer lines than five: the missing ones read 0 and are written out in full
        {"3\n1\n", 3, "3\n1\n1\n0\n0\n"},
        {"3", 1, "4\n0\n0\n0\n0\n"},
        // a counter at the top stays there rather than turning negative
        {"2147483647\n0\n0\n0\n0\n", 1, "2147483647\n0\n0\n0\n0\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(printable(r.before));
        Store s;
        s.put("stati2", r.before);
        s.incr(2, r.key);
        EXPECT_EQ(s.text("stati2"), r.after);
        EXPECT_EQ(s.dir.names(), Lines{"stati2"}) << "a sound file was set aside";
    }
}

TEST(Stats, ReadingALine) {
    const std::pair<const char*, int> rows[] = {
        {"12", 12},
        {" 12 ", 12},
        {"\t12\t", 12},
        {"+3", 3},
        {"-4", -4},
        {"007", 7},
        {"", 0},
        {"   ", 0},
        {"1 2", 0},
        {"12a", 0},
        {"0x10", 0},
        {"1.5", 0},
        {"+", 0},
        {"-", 0},
        {"+-1", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999", 0},
        {"\xD9\xA3", 0},  // an Arabic-Indic three is not a decimal digit here
    };
    for (auto [line, value] : rows) {
        Store s;
        s.put("stati4", std::string("1\n") + line + "\n0\n");
        EXPECT_EQ(s.get(4, 2), value) << '"' << printable(line) << '"';
    }
}

TEST(Stats, ShortFileReadsMissingCountersAsZero) {
    Store s;
    s.put("stati2", "3\n1\n");
    EXPECT_EQ(s.get(2, 1), 3);
    EXPECT_EQ(s.get(2, 2), 1);
    EXPECT_EQ(s.get(2, 3), 0);
    EXPECT_EQ(s.get(2, 5), 0);
    EXPECT_EQ(s.get(2, 6), 0);
    EXPECT_EQ(s.get(2, 0), 0);
    EXPECT_EQ(s.text("stati2"), "3\n1\n") << "reading changed the file";
}

TEST(Stats, DamagedFileIsKeptAsideBeforeItIsRepaired) {
    Store s;
    const std::string damaged = "5\nabc\n2\n9\n4\n";
    s.put("stati2", damaged);
    EXPECT_EQ(s.get(2, 2), 0);
    EXPECT_EQ(s.get(2, 3), 2);
    EXPECT_EQ(s.dir.names(), Lines{"stati2"}) << "reading alone sets nothing aside";

    s.incr(2, 1);
    EXPECT_EQ(s.text("stati2.bad"), damaged);
    EXPECT_EQ(s.text("stati2"), "6\n0\n2\n9\n4\n");
    ASSERT_EQ(s.log.recent().size(), 1u);
    EXPECT_NE(s.log.recent().front().find("stati2.bad"), std::string::npos);

    // repaired: the next count sets nothing more aside
    s.incr(2, 2);
    EXPECT_EQ(s.text("stati2"), "6\n1\n2\n9\n4\n");
    EXPECT_EQ(s.dir.names(), (Lines{"stati2", "stati2.bad"}));

    // damaged again later: the first file kept stays, the new one goes beside it
    s.put("stati2", "6\n1\n\n9\n4\n");
    s.incr(2, 3);
    EXPECT_EQ(s.text("stati2.bad"), damaged);
    EXPECT_EQ(s.text("stati2.bad.2"), "6\n1\n\n9\n4\n");
    EXPECT_EQ(s.text("stati2"), "6\n1\n1\n9\n4\n");
}

// Ours always hold five short lines: an empty file, or one too big to be ours, is damage too.
TEST(Stats, EmptyOrHugeFileIsKeptAsideToo) {
    std::string huge;
    for (int i = 0; i < 600000; ++i) huge += "1\n";  // 1.2 MB
    for (const std::string& text : {std::string(), huge}) {
        Store s;
        s.put("stati4", text);
        EXPECT_EQ(s.get(4, 1), 0);
        s.incr(4, 1);
        EXPECT_EQ(s.text("stati4"), "1\n0\n0\n0\n0\n");
        EXPECT_EQ(s.dir.names(), (Lines{"stati4", "stati4.bad"}));
        EXPECT_EQ(std::filesystem::file_size(s.dir / "stati4.bad"), text.size());
    }
}

TEST(Stats, UnusableFolderNeitherStopsNorCrashes) {
    TempDir dir;
    Log log;
    // a plain file where the folder that should hold the statistics lies
    std::ofstream(dir / "blocked") << "x";
    DataFiles files(dir / "blocked/files", log);
    MgrDbFile::incrStatistiche(files, 2, 1, &log);
    EXPECT_EQ(MgrDbFile::getStatistiche(files, 2, 1), 0);
    EXPECT_FALSE(log.recent().empty()) << "the failed write went unsaid";

    // a folder where the file should be is not a statistics file: it is kept aside, counting goes on
    Store s;
    std::filesystem::create_directory(s.dir / "stati2");
    std::ofstream(s.dir / "stati2/inside") << "x";
    EXPECT_EQ(s.get(2, 1), 0);
    s.incr(2, 1);
    EXPECT_EQ(s.text("stati2"), "1\n0\n0\n0\n0\n");
    EXPECT_EQ(readFile(s.dir / "stati2.bad/inside"), "x");
}

// Two copies of the game counting in one folder at once (two windows, a window and a self-play run):
// each count is a read-change-write, and without the folder's lock one copy's write undid the other's.
TEST(Stats, TwoProcessesCountingInOneFolderLoseNoCount) {
    TempDir dir;
    constexpr int kProcesses = 3, kCounts = 150;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log log;
            DataFiles files(dir / "files", log, dir / FileLock::kFileName);
            for (int i = 0; i < kCounts; ++i) {
                MgrDbFile::incrStatistiche(files, 4, 1, &log);
                MgrDbFile::incrStatistiche(files, 4, 2 + i % 2, &log);
            }
            ::_exit(log.recent().empty() ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy logged a fault";
    }
    Log log;
    DataFiles files(dir / "files", log);
    EXPECT_EQ(MgrDbFile::getStatistiche(files, 4, 1), kProcesses * kCounts);
    EXPECT_EQ(MgrDbFile::getStatistiche(files, 4, 2) + MgrDbFile::getStatistiche(files, 4, 3), kProcesses * kCounts);
    EXPECT_EQ(dir.names(), (Lines{FileLock::kFileName, "stati4"}));
}
