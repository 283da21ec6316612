#include "platform/DataFiles.hpp"

#include <fstream>
#include <gtest/gtest.h>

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
