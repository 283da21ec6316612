#pragma once

#include <chrono>
#include <string>

class Log;

// One exclusive lock for the game's files in a data folder: flock on a lock file there, so that two
// copies of the game (two windows, a window and a self-play run) take turns at a read-change-write of
// the statistics, the settings or the save instead of undoing each other's.
//
// A lock that cannot be had never stops the caller: when the lock file cannot be opened (a read-only
// folder without one, a link or a folder at its name, a plain file where the folder should be) or
// another copy keeps it past the wait, take() logs why and hands back a guard that holds nothing,
// and the caller goes on as it would without a lock. After a wait that ran out, the next take() tries
// once without waiting, so a copy that hangs holding the lock costs the others one wait, not one per
// write. The lock file stays in place: removing it would let two copies lock two different files.
class FileLock {
public:
    static constexpr const char* kFileName = "scala40.lock";
    // long enough that a copy slowed by a loaded machine (a write and its fsyncs) is waited for
    static constexpr std::chrono::milliseconds kDefaultWait{10000};

    // path empty: no lock at all, and take() says nothing
    explicit FileLock(std::string path = {}, Log* log = nullptr);

    class Guard {
    public:
        Guard() = default;
        Guard(Guard&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
        Guard& operator=(Guard&& o) noexcept;
        Guard(const Guard&) = delete;
        ~Guard();
        bool held() const { return fd_ >= 0; }

    private:
        friend class FileLock;
        explicit Guard(int fd) : fd_(fd) {}
        int fd_ = -1;
    };

    // Held until the guard goes; the lock file and its folder are made when missing (0600, 0700).
    [[nodiscard]] Guard take();

    const std::string& path() const { return path_; }
    void setWait(std::chrono::milliseconds wait) { wait_ = wait; }
    // how long the next take() waits for a lock held elsewhere
    std::chrono::milliseconds nextWait() const { return timedOut_ ? std::chrono::milliseconds(0) : wait_; }

private:
    std::string path_;
    Log* log_;
    std::chrono::milliseconds wait_ = kDefaultWait;
    bool timedOut_ = false;
};
