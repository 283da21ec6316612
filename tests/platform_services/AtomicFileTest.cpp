/*
 * Checks the file helpers against a real folder: atomic replacement, whole-file reading, nested
 * folder creation and the clearing of leftover temporaries. Each test makes its own TempDir, sets
 * up files with plain streams, calls a helper and then looks at contents, permissions and the
 * folder's listing. The listing matters as much as the contents, because a temporary left behind
 * by a successful or a failed write would appear there as an extra name.
 */
#include "platform/AtomicFile.hpp"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "TempDir.hpp"

using Names = std::vector<std::string>;

namespace {
// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete before the next call looks at it.
void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
}  // namespace

TEST(AtomicFile, ReplacesAndLeavesNoTemporaryFiles) {
    TempDir dir;
    const std::string f = dir / "stati2";
    // Empty contents and a NUL byte must not be cut or stop the write.
    const std::string texts[] = {"1\n0\n", "", std::string("a\0b\n", 4), std::string(100000, 'x')};
    // Every round after the first overwrites the previous contents, so a shorter text (4 bytes,
    // then none) must leave no tail of the older one.
    for (const auto& text : texts) {
        ASSERT_TRUE(writeFileAtomic(f, text));
        // readFile yields an optional: an empty file must compare equal to "", which a missing
        // value would not.
        EXPECT_EQ(readFile(f), text);
    }
    EXPECT_EQ(dir.names(), Names{"stati2"});
}

TEST(AtomicFile, KeepsTheOldFilesPermissions) {
    TempDir dir;
    const std::string f = dir / "shared";
    put(f, "old");
    ::chmod(f.c_str(), 0644);
    ASSERT_TRUE(writeFileAtomic(f, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    // The mask drops the file type bits from st_mode and keeps the permission and special bits.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string f = dir / "prefs.txt";
    put(f, "old contents\n");
    std::string error;
    {
        // The 5000-byte write exceeds the 1000-byte limit, so it fails partway; the block ends the
        // limit's lifetime before the checks below.
        FileSizeLimit limit(1000);
        EXPECT_FALSE(writeFileAtomic(f, std::string(5000, 'n'), &error));
    }
    EXPECT_NE(error.find("write"), std::string::npos) << error;
    EXPECT_EQ(readFile(f), "old contents\n");
    EXPECT_EQ(dir.names(), Names{"prefs.txt"});
}

TEST(AtomicFile, RefusesWhereNoFileCanBe) {
    TempDir dir;
    put(dir / "plain", "x");
    ASSERT_TRUE(makeDirectories(dir / "folder/inner"));
    put(dir / "folder/inner/keep", "k");
    struct Case {
        const char* target;
        const char* why;
    };
    const Case cases[] = {
        {"plain/prefs.txt", "the folder is a plain file"},
        {"folder", "a folder stands at the path"},
        {"missing/prefs.txt", "the folder does not exist"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(writeFileAtomic(dir / c.target, "data", &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
    // "missing" must not appear: a refused write doesn't create the folder it lacks.
    EXPECT_EQ(dir.names(), (Names{"folder", "plain"}));
    EXPECT_EQ(dir.names("folder"), Names{"inner"});
    EXPECT_EQ(readFile(dir / "folder/inner/keep"), "k");
}

TEST(AtomicFile, ReadTellsMissingFromUnreadable) {
    TempDir dir;
    std::error_code ec;
    EXPECT_FALSE(readFile(dir / "nothing", &ec));
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
    // A folder exists but can't be read as a file, so the error must differ from the one for a
    // missing path.
    EXPECT_FALSE(readFile(dir.path, &ec));
    EXPECT_TRUE(ec);
    EXPECT_NE(ec, std::errc::no_such_file_or_directory);
}

TEST(AtomicFile, MakeDirectoriesCreatesEveryStepOrSaysWhy) {
    TempDir dir;
    EXPECT_TRUE(makeDirectories(dir / "a/b/c"));
    EXPECT_TRUE(makeDirectories(dir / "a/b/c"));  // already there
    struct stat st {};
    ASSERT_EQ(::stat((dir / "a/b").c_str(), &st), 0);
    // Looks at b, an intermediate step, so the default mode has to reach more than the last
    // folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    put(dir / "file", "x");
    std::string error;
    EXPECT_FALSE(makeDirectories(dir / "file", 0700, &error));
    EXPECT_FALSE(makeDirectories(dir / "file/sub", 0700, &error));
    EXPECT_FALSE(error.empty());
}

// Only the temporaries an interrupted writeFileAtomic of the game's own files leaves are removed, and
// only once they are old enough not to belong to a write another running copy has under way.
TEST(AtomicFile, RemovesOnlyItsOwnStaleTemporaries) {
    TempDir dir;
    struct Case {
        const char* name;
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {".prefs.txt.tmp-Ab12Cd", true, true},
        {".stati2.tmp-xY9zQ1", true, true},
        {".prefs.txt.tmp-Fresh1", false, false},  // a write under way
        {"prefs.txt.tmp-Ab12Cd", true, false},     // not a dot-name
        {".prefs.txt.tmp-Ab12C", true, false},     // five letters
        {".prefs.txt.tmp-Ab12Cd.x", true, false},
        {".prefs.txt.tmp-Ab_2Cd", true, false},
        {".tmp-Ab12Cd", true, false},              // no file name
        {".notes.tmp-Ab12Cd", true, false},        // another program's
        {"prefs.txt", true, false},
    };
    for (const auto& c : cases) {
        put(dir / c.name, "x");
        if (c.old) {
            // Access and modification times both go back 3600 seconds, well past the age of 60
            // passed below.
            struct timeval past[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
            ::utimes((dir / c.name).c_str(), past);
        }
    }
    // A link or a folder of such a name is not ours, and neither is what the link points to.
    ASSERT_TRUE(makeDirectories(dir / ".dir.tmp-Ab12Cd"));
    // The relative target resolves inside dir to the prefs.txt from the table, whose survival is
    // checked below.
    ASSERT_EQ(::symlink("prefs.txt", (dir / ".link.tmp-Ab12Cd").c_str()), 0);

    auto removed = removeStaleTemporaries(dir.path, {"prefs.txt", "stati2", "stati4", "partita.sav"}, 60);
    // Sorted because a folder's entries come in no guaranteed order.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (Names{".prefs.txt.tmp-Ab12Cd", ".stati2.tmp-xY9zQ1"}));
    for (const auto& c : cases)
        EXPECT_EQ(readFile(dir / c.name).has_value(), !c.removed) << c.name;
    // Ten cases less the two removed, plus the link and the folder: ten entries remain.
    EXPECT_EQ(dir.names().size(), std::size(cases) - 2 + 2);
}
