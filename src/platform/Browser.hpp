#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class Log;

// Starts a program and forgets it, without a shell and without waiting for it.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // argv[0] is looked up on PATH; the arguments reach the program exactly as given.
    virtual bool launch(const std::vector<std::string>& argv) = 0;
    // Collects the children that have ended; never blocks. The frame loop calls it now and then.
    virtual void reap() {}
};

// The real launcher: posix_spawnp with an argument vector, stdin/stdout/stderr on /dev/null,
// default signal dispositions and mask, and (glibc 2.34 and later) no inherited descriptors.
//
// Children are reaped by polling waitpid(pid, WNOHANG) on the pids we started, from reap(). Ignoring
// SIGCHLD would reap them for us but changes the whole process (any waitpid elsewhere, SDL's or a
// library's, would then fail), and a SIGCHLD handler runs at any moment; polling our own pids touches
// nobody else's children. A child still running when the launcher goes away is left to init once the
// game exits.
class SpawnLauncher : public ProcessLauncher {
public:
    explicit SpawnLauncher(Log& log);
    ~SpawnLauncher() override;
    SpawnLauncher(const SpawnLauncher&) = delete;
    SpawnLauncher& operator=(const SpawnLauncher&) = delete;

    bool launch(const std::vector<std::string>& argv) override;
    void reap() override;

    // Children started and not yet reaped.
    std::size_t running() const { return children_.size(); }

private:
    struct Child {
        pid_t pid;
        std::string name;
    };
    Log& log_;
    std::vector<Child> children_;
};

// Opens web addresses in the desktop's browser through xdg-open.
class Browser {
public:
    Browser(ProcessLauncher& launcher, Log& log) : launcher_(launcher), log_(log) {}

    // True when the address was handed to xdg-open; whether a browser then shows it is the desktop's
    // business. Refused addresses are logged with the reason and start nothing.
    bool openUrl(std::string_view url);
    void reap() { launcher_.reap(); }

private:
    ProcessLauncher& launcher_;
    Log& log_;
};

// Only http:// and https:// (either case) with a host, and only printable ASCII: no spaces, no control
// bytes, nothing that could turn into a second argument or an option. Other addresses get a reason.
bool isOpenableUrl(std::string_view url, std::string* why = nullptr);
