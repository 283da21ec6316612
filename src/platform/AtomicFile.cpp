#include "platform/AtomicFile.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SafeRead.hpp"

namespace {

void setError(std::string* error, std::string_view step, const std::string& path, int err) {
    if (error)
        *error = std::string(step) + " " + path + ": " + std::strerror(err);
}

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Nothing written and no error: give up rather than spin.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool writeFileAtomic(const std::string& path, std::string_view contents, std::string* error) {
    const std::string folder = folderOf(path);
    const std::string base = nameOf(path);
    if (base.empty()) {
        setError(error, "no file name in", path, EISDIR);
        return false;
    }
    // A dot-name, so a listing of the folder does not show it if we are killed before the rename.
    std::string temp = folder + "/." + base + ".tmp-XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        setError(error, "create temporary file for", path, errno);
        return false;
    }
    // Keep the old file's permissions; a new file stays 0600 as mkostemp made it (the player's own data).
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);

    auto fail = [&](std::string_view step, int err) {
        ::unlink(temp.c_str());
        setError(error, step, path, err);
        return false;
    };
    if (!writeAll(fd, contents)) {
        int err = errno;
        ::close(fd);
        return fail("write", err);
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail("fsync", err);
    }
    // close can report a delayed write error (NFS); the data would then not be on disk.
    if (::close(fd) != 0)
        return fail("close", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail("rename over", errno);

    // The new contents are in place now; a failed folder sync only weakens the power-cut guarantee,
    // so it does not turn the write into a failure.
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::string> readFile(const std::string& path, std::error_code* ec) {
    FileRead r = readRegularFile(path);
    if (ec)
        *ec = std::error_code(r.ok() ? 0 : r.error, std::generic_category());
    if (!r.ok())
        return std::nullopt;
    return std::move(r.text);
}

bool isAtomicTemporaryName(std::string_view name) {
    constexpr std::string_view tag = ".tmp-";
    constexpr std::size_t suffix = 6;  // mkostemp's XXXXXX
    if (name.size() < 1 + 1 + tag.size() + suffix || name[0] != '.')
        return false;
    if (name.substr(name.size() - suffix - tag.size(), tag.size()) != tag)
        return false;
    for (char c : name.substr(name.size() - suffix)) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

std::vector<std::string> removeStaleTemporaries(const std::string& folder, const std::vector<std::string>& ownNames,
                                                int minAgeSeconds) {
    std::vector<std::string> removed;
    DIR* d = ::opendir(folder.c_str());
    if (!d)
        return removed;
    const std::time_t now = std::time(nullptr);
    while (dirent* e = ::readdir(d)) {
        std::string_view name = e->d_name;
        if (!isAtomicTemporaryName(name))
            continue;
        // "." + file name + ".tmp-XXXXXX"
        const std::string_view of = name.substr(1, name.size() - 1 - std::string_view(".tmp-XXXXXX").size());
        if (std::find(ownNames.begin(), ownNames.end(), of) == ownNames.end())
            continue;
        const std::string path = folder + "/" + std::string(name);
        struct stat st {};
        // lstat: a link of that name is not ours, whatever it points to.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (now - st.st_mtime < minAgeSeconds)
            continue;
        if (::unlink(path.c_str()) == 0)
            removed.emplace_back(name);
    }
    ::closedir(d);
    return removed;
}

bool makeDirectories(const std::string& path, unsigned mode, std::string* error) {
    if (path.empty()) {
        setError(error, "create folder", path, ENOENT);
        return false;
    }
    // Walk down from the root, creating each missing step; EEXIST is fine only if it is a folder.
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        std::string step = path.substr(0, pos);
        if (step.empty() || step == "/")
            continue;
        if (::mkdir(step.c_str(), mode) != 0 && errno != EEXIST) {
            setError(error, "create folder", step, errno);
            return false;
        }
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        setError(error, "create folder", path, errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        setError(error, "create folder", path, ENOTDIR);
        return false;
    }
    return true;
}
