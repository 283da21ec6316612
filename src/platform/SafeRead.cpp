#include "platform/SafeRead.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileRead refused(ReadStatus status, int error) {
    FileRead r;
    r.status = status;
    r.error = error;
    return r;
}

ReadStatus statusOfOpenError(int err) {
    // ENOTDIR: a plain file where a folder of the path should be; there is no file to read either.
    if (err == ENOENT || err == ENOTDIR)
        return ReadStatus::missing;
    // ENXIO: a FIFO with no writer, refused by O_NONBLOCK on some systems.
    if (err == ENXIO)
        return ReadStatus::notRegular;
    return ReadStatus::unreadable;
}

}  // namespace

std::string FileRead::why() const {
    switch (status) {
    case ReadStatus::ok: return "read";
    case ReadStatus::missing: return "missing";
    case ReadStatus::notRegular: return "not a regular file";
    case ReadStatus::tooBig: return "larger than the cap";
    case ReadStatus::unreadable: return std::string("unreadable: ") + std::strerror(error);
    }
    return "?";
}

FileRead readRegularFile(const std::string& path, std::size_t cap) {
    // stat first, so that a device or FIFO is never opened at all (opening one can have effects).
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return refused(statusOfOpenError(errno), errno);
    if (!S_ISREG(st.st_mode))
        return refused(ReadStatus::notRegular, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    if (st.st_size < 0 || std::size_t(st.st_size) > cap)
        return refused(ReadStatus::tooBig, EFBIG);

    // O_NONBLOCK: should a FIFO have been put there since the stat, open must not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return refused(statusOfOpenError(errno), errno);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return refused(ReadStatus::notRegular, EINVAL);
    }

    FileRead r;
    r.text.reserve(std::size_t(opened.st_size) < cap ? std::size_t(opened.st_size) : cap);
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int err = errno;
            ::close(fd);
            return refused(ReadStatus::unreadable, err);
        }
        if (n == 0)
            break;
        // One byte past the cap is enough to know the file grew beyond it.
        if (r.text.size() + std::size_t(n) > cap) {
            ::close(fd);
            return refused(ReadStatus::tooBig, EFBIG);
        }
        r.text.append(buf, std::size_t(n));
    }
    ::close(fd);
    r.status = ReadStatus::ok;
    return r;
}

std::optional<std::string> setAsideFile(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = path + ".bad";
        if (n > 1) {
            candidate += '.';
            candidate += std::to_string(n);
        }
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) == 0 || errno != ENOENT)
            continue;
        if (std::rename(path.c_str(), candidate.c_str()) == 0)
            return candidate;
        return std::nullopt;
    }
    return std::nullopt;
}
