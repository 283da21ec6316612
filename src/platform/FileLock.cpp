#include "platform/FileLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/AtomicFile.hpp"
#include "platform/Log.hpp"

namespace {

int openLockFile(const std::string& path, std::string& why) {
    const auto slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeDirectories(path.substr(0, slash), 0700, &why)) return -1;
    // O_NOFOLLOW: a link at the name is not ours to create files through; O_NONBLOCK: a FIFO there
    // must not block the open.
    constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0600);
    // flock needs no write access: a lock file already there in a folder we may not write still serves
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a regular file";
        return -1;
    }
    return fd;
}

}  // namespace

FileLock::FileLock(std::string path, Log* log) : path_(std::move(path)), log_(log) {}

FileLock::Guard::~Guard() {
    // closing the descriptor releases the lock
    if (fd_ >= 0) ::close(fd_);
}

FileLock::Guard& FileLock::Guard::operator=(Guard&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.fd_;
        o.fd_ = -1;
    }
    return *this;
}

FileLock::Guard FileLock::take() {
    if (path_.empty()) return Guard();
    auto refuse = [&](const std::string& why) {
        if (log_) log_->write("lock: cannot lock " + printable(path_) + " (" + why + "); going on without it");
        return Guard();
    };
    std::string why;
    const int fd = openLockFile(path_, why);
    if (fd < 0) return refuse(why);

    const auto deadline = std::chrono::steady_clock::now() + nextWait();
    auto pause = std::chrono::microseconds(200);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            timedOut_ = false;
            return Guard(fd);
        }
        const int err = errno;
        if (err == EINTR) continue;
        if (err != EWOULDBLOCK) {
            ::close(fd);
            return refuse(std::strerror(err));  // ENOLCK: a file system without locks
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            timedOut_ = true;
            return refuse("another copy of the game holds it");
        }
        // polled, not a blocking flock: a blocking one could not be given up at the deadline
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(10000));
    }
}
