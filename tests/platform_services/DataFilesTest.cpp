#include "platform/DataFiles.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TempDir.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Log.hpp"

using Lines = std::vector<std::string>;

TEST(DataFiles, SplitLines) {
    struct Case {
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"7", {"7"}},                         // no final line break
        {"7\n", {"7"}},                       // a final break adds no empty line
        {"7\n3\n2\n9\n4\n", {"7", "3", "2", "9", "4"}},
        {"1\r\n0\r\n", {"1", "0"}},           // CRLF is one break
        {"1\r0\r", {"1", "0"}},               // so is a lone CR
        {"1\n\n0", {"1", "", "0"}},           // an empty line in between stays
        {"\n", {""}},
        {"1\r\n\r\n", {"1", ""}},
        {"1\n\r", {"1", ""}},                 // LF then CR: two breaks, not one pair
        {"\xEF\xBB\xBF" "5\n", {"5"}},        // byte-order mark skipped
        {" -3 \n", {" -3 "}},                 // blanks are the reader's business
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitLines(c.text), c.lines) << "text: " << printable(c.text);
}

TEST(DataFiles, MissingFileHasNoLinesAndIsNotLogged) {
    TempDir dir;
    Log log;
    DataFiles files(dir / "files", log);
    EXPECT_FALSE(files.exists(dir / "stati4"));
    EXPECT_EQ(files.readAllLines(dir / "stati4"), Lines{});
    EXPECT_TRUE(log.recent().empty());
    EXPECT_EQ(dir.names(), Lines{});  // reading created nothing
}

// The statistics store reads through here: a path that holds no readable file gives no lines, at
// once, and says why, so that the store can keep the file aside before writing it anew.
TEST(DataFiles, ReadLinesTellsWhatStandsAtThePath) {
    TempDir dir;
    std::ofstream(dir / "stati2") << "3\n1\n2\n0\n0\n";
    ::symlink("stati2", (dir / "linked").c_str());
    ::symlink("/dev/zero", (dir / "zero").c_str());
    ::mkfifo((dir / "fifo").c_str(), 0600);
    ::mkdir((dir / "folder").c_str(), 0700);
    std::ofstream(dir / "big") << std::string(kMaxGameFileBytes + 1, '1');
    struct Case {
        const char* name;
        ReadStatus status;
        Lines lines;
    };
    const Case cases[] = {
        {"stati2", ReadStatus::ok, {"3", "1", "2", "0", "0"}},
        {"linked", ReadStatus::ok, {"3", "1", "2", "0", "0"}},
        {"nothing", ReadStatus::missing, {}},
        {"zero", ReadStatus::notRegular, {}},
        {"fifo", ReadStatus::notRegular, {}},
        {"folder", ReadStatus::notRegular, {}},
        {"big", ReadStatus::tooBig, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        DataFiles files(dir / "files", log);
        const auto r = files.readLines(dir / c.name);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_EQ(files.readAllLines(dir / c.name), c.lines);
        // logged when something is there that could not be read, once per read
        EXPECT_EQ(log.recent().size(), r.damaged() ? 2u : 0u);
    }
}

TEST(DataFiles, SetAsideKeepsEveryDamagedFile) {
    TempDir dir;
    Log log;
    DataFiles files(dir / "files", log);
    const std::string stats = dir / "stati4";
    std::ofstream(stats) << "first";
    EXPECT_EQ(files.setAside(stats), stats + ".bad");
    std::ofstream(stats) << "second";
    EXPECT_EQ(files.setAside(stats), stats + ".bad.2");
    EXPECT_EQ(files.setAside(stats), std::nullopt);  // nothing left to move
    EXPECT_EQ(readFile(stats + ".bad"), "first");
    EXPECT_EQ(readFile(stats + ".bad.2"), "second");
    EXPECT_EQ(dir.names(), (Lines{"stati4.bad", "stati4.bad.2"}));
}

TEST(DataFiles, FolderIsNotAFile) {
    TempDir dir;
    Log log;
    DataFiles files(dir.path, log);
    EXPECT_FALSE(files.exists(dir.path));
    EXPECT_EQ(files.readAllLines(dir.path), Lines{});
    EXPECT_EQ(log.recent().size(), 1u);
}

TEST(DataFiles, WriteEndsEveryLineWithLineFeedAndCreatesFolders) {
    TempDir dir;
    Log log;
    DataFiles files(dir / "scala40/files", log);
    const std::string stats = dir / "scala40/stati2";  // beside the data folder, which does not exist yet
    ASSERT_TRUE(files.writeAllLines(stats, {"1", "0", "0", "0", "0"}));
    EXPECT_EQ(readFile(stats), "1\n0\n0\n0\n0\n");
    EXPECT_TRUE(files.exists(stats));
    EXPECT_EQ(files.readAllLines(stats), (Lines{"1", "0", "0", "0", "0"}));

    ASSERT_TRUE(files.writeAllLines(stats, {"2", "", "0", "9", "4", "6", "7"}));
    EXPECT_EQ(files.readAllLines(stats), (Lines{"2", "", "0", "9", "4", "6", "7"}));
    EXPECT_EQ(dir.names("scala40"), Lines{"stati2"});
}

TEST(DataFiles, FailedWriteIsLoggedAndReturnsFalse) {
    TempDir dir;
    std::ofstream(dir / "files") << "a plain file where the folder should be";
    Log log;
    DataFiles files(dir / "files", log);
    EXPECT_FALSE(files.writeAllLines(dir / "files/save", {"1"}));
    ASSERT_EQ(log.recent().size(), 1u);
    EXPECT_NE(log.recent().front().find("files"), std::string::npos);
}
