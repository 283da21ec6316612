/*
 * The lock is tried here against a second process, against paths that cannot be locked, and
 * against a second FileLock object in the same process. A take() returns a Guard whose held()
 * tells whether the lock was had, and the lock lasts as long as that Guard. Most tests therefore
 * depend on scopes: the competing attempt has to run while the first Guard is still alive. Short
 * waits set with setWait() keep the refused attempts quick.
 */
#include "platform/FileLock.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>

#include "TempDir.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Log.hpp"

namespace {
bool mentions(const Log& log, const std::string& what) {
    for (const std::string& line : log.recent())
        if (line.find(what) != std::string::npos) return true;
    return false;
}
}  // namespace

TEST(FileLock, OneHolderAtATimeAcrossProcesses) {
    TempDir dir;
    Log log;
    FileLock lock(dir / "data/scala40.lock", &log);  // the folder is made
    {
        FileLock::Guard g = lock.take();
        ASSERT_TRUE(g.held());
        // a second process finds it taken and gives up at its (short) wait
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileLock other(dir / "data/scala40.lock");
            other.setWait(std::chrono::milliseconds(20));
            ::_exit(other.take().held() ? 1 : 0);
        }
        int status = 0;
        // The child is waited for inside the block, while g still holds the lock. It exits with 0
        // when its own take() was refused, and with 1 when it got the lock too.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the lock was taken twice";
    }
    // released with the guard
    FileLock again(dir / "data/scala40.lock");
    EXPECT_TRUE(again.take().held());
    EXPECT_TRUE(log.recent().empty());
    struct stat st {};
    ASSERT_EQ(::stat((dir / "data/scala40.lock").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// What cannot be locked gives a guard that holds nothing and a log line, and the caller goes on.
TEST(FileLock, WhatCannotBeLockedIsToldAndNeverWaitedOn) {
    enum Make { folder, link, fifo, fileAsFolder, heldElsewhere };
    const std::pair<const char*, Make> cases[] = {
        {"a folder at the name", folder},   {"a link at the name", link},
        {"a FIFO at the name", fifo},       {"a plain file where the folder should be", fileAsFolder},
        {"held by another", heldElsewhere},
    };
    for (auto [name, make] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        std::string path = dir / "scala40.lock";
        FileLock holder(path);
        // Declared outside the switch so that the lock taken in the last case is still held when
        // take() is tried below. Being declared after holder, it is also destroyed before it.
        FileLock::Guard held;
        switch (make) {
        case folder: ASSERT_TRUE(makeDirectories(path)); break;
        case link:
            std::ofstream(dir / "target") << "keep";
            ASSERT_EQ(::symlink("target", path.c_str()), 0);
            break;
        case fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
        case fileAsFolder:
            std::ofstream(dir / "plain") << "x";
            // The path now runs through a plain file, so its folder can be neither opened nor
            // made. Holder keeps the earlier path, which does not matter as it takes no lock in
            // this case.
            path = dir / "plain/scala40.lock";
            break;
        case heldElsewhere:
            // Holder and lock live in one process, so this case needs a lock that two objects
            // contend for, not just two processes.
            held = holder.take();
            ASSERT_TRUE(held.held());
            break;
        }
        Log log;
        FileLock lock(path, &log);
        lock.setWait(std::chrono::milliseconds(20));
        EXPECT_FALSE(lock.take().held());
        EXPECT_TRUE(mentions(log, "cannot lock")) << (log.recent().empty() ? "" : log.recent().front());
        // The link must not be followed and its target must not be emptied or written.
        if (make == link) {
            EXPECT_EQ(readFile(dir / "target"), "keep");
        }
    }
}

TEST(FileLock, AWaitThatRanOutIsNotRepeatedUntilTheLockIsHadAgain) {
    TempDir dir;
    FileLock holder(dir / "scala40.lock");
    FileLock lock(dir / "scala40.lock");
    lock.setWait(std::chrono::milliseconds(20));
    EXPECT_EQ(lock.nextWait().count(), 20);
    {
        FileLock::Guard g = holder.take();
        EXPECT_FALSE(lock.take().held());
        // The wait goes from 20 ms to 0 after the refusal, so a caller that keeps trying is not
        // held up each time. The successful take() below brings it back to 20.
        EXPECT_EQ(lock.nextWait().count(), 0);
    }
    EXPECT_TRUE(lock.take().held());
    EXPECT_EQ(lock.nextWait().count(), 20);
}

TEST(FileLock, NoPathNoLockAndNothingSaid) {
    Log log;
    FileLock lock({}, &log);
    EXPECT_FALSE(lock.take().held());
    EXPECT_TRUE(log.recent().empty());
}
