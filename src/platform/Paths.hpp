#pragma once

#include <optional>
#include <string>
#include <vector>

// Where the game keeps what outlives a run, resolved once at start.
//
// With a data folder (--data-dir DIR, or else SCALA40_DATA_DIR) everything lives under DIR:
//   DIR/prefs.txt   settings
//   DIR/files       persistent data path
//   DIR             statistics (the folder that holds the persistent data folder)
// Otherwise the XDG base directories:
//   $XDG_CONFIG_HOME/scala40/prefs.txt          (default ~/.config)
//   $XDG_DATA_HOME/scala40/files, and statistics in $XDG_DATA_HOME/scala40   (default ~/.local/share)
//
// Without HOME (unset or empty) the account's home folder stands for it, as the shell would have set
// it; a HOME that is set but relative is refused, since it says something we cannot use.
//
// Resolution only computes paths; the folders are made when something is first written there. Paths
// are absolute, normalised and without a trailing '/'. Empty environment values count as unset, and
// relative XDG values are ignored, as the XDG base-directory rules ask; a relative DIR is taken from the
// current folder.

// What resolution looks at, gathered apart so that it can be tested without touching the process.
struct PathInputs {
    std::optional<std::string> dataDirFlag;  // --data-dir, as given (even empty)
    std::optional<std::string> dataDirEnv;   // SCALA40_DATA_DIR
    std::optional<std::string> xdgConfigHome;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    // the account's home folder (the password database), for a HOME that is unset or empty
    std::optional<std::string> accountHome = std::nullopt;

    // The environment of this process, plus the --data-dir value if the command line had one.
    static PathInputs fromEnvironment(std::optional<std::string> dataDirFlag);
};

struct AppPaths {
    std::string prefsFile;
    std::string persistentDataPath;
    std::string statisticsDir;
};

struct PathsResult {
    std::optional<AppPaths> paths;
    std::string error;  // why there are no paths, in Italian for the person at the terminal

    bool ok() const { return paths.has_value(); }
};

PathsResult resolvePaths(const PathInputs& in);

// The folders the game writes files in (settings, persistent data, statistics), each once.
std::vector<std::string> ownFolders(const AppPaths& paths);
