/*
 * Opens web addresses by starting xdg-open as a separate process. Browser::openUrl checks the
 * address with isOpenableUrl and hands it to a launcher; SpawnLauncher starts the program without
 * waiting for it and remembers its pid in children_. Ended children are collected by reap, which
 * runs at each launch with a non-empty argv and in the destructor, so a bad exit status reaches
 * the log only then.
 */
#include "platform/Browser.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/Log.hpp"

extern char** environ;

// --- SpawnLauncher

SpawnLauncher::SpawnLauncher(Log& log) : log_(log) {}

// Does not block: a child still running at this point is left to run on.
SpawnLauncher::~SpawnLauncher() { reap(); }

bool SpawnLauncher::launch(const std::vector<std::string>& argv) {
    if (argv.empty())
        return false;
    reap();
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // posix_spawnp takes pointers to non-const char, hence the cast; they borrow argv's strings,
    // which must stay alive until the call returns.
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // A browser's chatter would land in our log, and it must not read the terminal.
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Window-system sockets, audio devices and files of ours stay ours.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    // Whatever the game blocks or ignores (SIGPIPE, say) must not carry over into the browser.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGXFSZ})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    // Looks the program up in PATH. The error number is the return value, not errno, which is why
    // strerror gets err below.
    int err = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (err != 0) {
        log_.write("launch: cannot start " + printable(argv[0]) + ": " + std::strerror(err));
        return false;
    }
    children_.push_back({pid, argv[0]});
    return true;
}

void SpawnLauncher::reap() {
    std::erase_if(children_, [&](const Child& c) {
        int status = 0;
        // With WNOHANG a child still running gives 0 and stays in the list for the next pass.
        pid_t r = ::waitpid(c.pid, &status, WNOHANG);
        if (r == 0)
            return false;
        if (r == c.pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            log_.write("launch: " + printable(c.name) + " exited with status " + std::to_string(WEXITSTATUS(status)));
        else if (r == c.pid && WIFSIGNALED(status))
            log_.write("launch: " + printable(c.name) + " ended by signal " + std::to_string(WTERMSIG(status)));
        // r < 0 (ECHILD): someone else reaped it; it is gone either way.
        return true;
    });
}

// --- Browser

bool isOpenableUrl(std::string_view url, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why)
            *why = reason;
        return false;
    };
    // Only the address is folded to lower case, so the prefix must be passed in lower case.
    auto startsWithNoCase = [&](std::string_view prefix) {
        return url.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char p, char c) { return p == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    };
    // Index of the first character after the scheme, where the host has to begin.
    std::size_t rest;
    if (startsWithNoCase("https://"))
        rest = 8;
    else if (startsWithNoCase("http://"))
        rest = 7;
    else
        return refuse("only http:// and https:// addresses are opened");
    for (unsigned char c : url) {
        if (c == ' ')
            return refuse("space in the address");
        if (c < 0x20 || c == 0x7f)
            return refuse("control character in the address");
        if (c > 0x7e)
            return refuse("non-ASCII byte in the address (percent-encode it)");
    }
    if (rest == url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
        return refuse("no host in the address");
    return true;
}

bool Browser::openUrl(std::string_view url) {
    std::string why;
    if (!isOpenableUrl(url, &why)) {
        log_.write("browser: not opening \"" + printable(url) + "\": " + why);
        return false;
    }
    // True means only that the program was started, not that a page opened. The address is passed
    // as a single argument, with no shell splitting it on the way.
    return launcher_.launch({"xdg-open", std::string(url)});
}
