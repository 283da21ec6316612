/*
 * Decides where settings and statistics are stored. The environment is gathered into a PathInputs
 * first, and resolvePaths then chooses from those values: an explicit data folder, then the XDG
 * folders, then defaults under the home folder. Failure is reported as a message in the result,
 * not thrown.
 */
#include "platform/Paths.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::optional<std::string> env(const char* name) {
    // Unset stays distinct from empty here; nonEmpty() merges the two where that is wanted.
    const char* v = std::getenv(name);
    if (!v)
        return std::nullopt;
    return std::string(v);
}

std::optional<std::string> nonEmpty(const std::optional<std::string>& v) {
    if (!v || v->empty())
        return std::nullopt;
    return v;
}

// A relative value counts as unset, as the XDG base directory rules ask.
std::optional<std::string> absoluteOnly(const std::optional<std::string>& v) {
    auto s = nonEmpty(v);
    if (!s || (*s)[0] != '/')
        return std::nullopt;
    return s;
}

std::string clean(const fs::path& p) {
    fs::path n = p.lexically_normal();
    // "a/b/" normalises to "a/b/"; the statistics folder is found by cutting at the last '/', so
    // there must be none at the end.
    std::string s = n.string();
    // The size test keeps the root folder "/" from becoming empty.
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

std::string join(const std::string& folder, const char* name) {
    // appended piece by piece: GCC 12 warns (-Wrestrict) on "/" + std::string(...) in a release build
    std::string out = folder;
    if (out != "/") out += '/';
    out += name;
    return out;
}

std::optional<std::string> accountHomeFolder() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no suggested size, hence the fallback.
    std::vector<char> buf(size > 0 ? std::size_t(size) : 16384);
    passwd pw {};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_dir)
        return std::nullopt;
    // pw_dir points into buf, so the text is copied before buf is released.
    return std::string(found->pw_dir);
}

}  // namespace

PathInputs PathInputs::fromEnvironment(std::optional<std::string> dataDirFlag) {
    PathInputs in;
    in.dataDirFlag = std::move(dataDirFlag);
    in.dataDirEnv = env("SCALA40_DATA_DIR");
    in.xdgConfigHome = env("XDG_CONFIG_HOME");
    in.xdgDataHome = env("XDG_DATA_HOME");
    in.home = env("HOME");
    // The account database is consulted only when HOME is unset or empty.
    if (!nonEmpty(in.home))
        in.accountHome = accountHomeFolder();
    return in;
}

PathsResult resolvePaths(const PathInputs& in) {
    PathsResult result;
    std::optional<std::string> dir;
    if (in.dataDirFlag) {
        // An empty flag is an error, whereas an empty SCALA40_DATA_DIR is ignored and the search
        // goes on.
        if (in.dataDirFlag->empty()) {
            result.error = "--data-dir vuole il nome di una cartella";
            return result;
        }
        dir = in.dataDirFlag;
    } else {
        dir = nonEmpty(in.dataDirEnv);
    }
    if (dir) {
        std::error_code ec;
        // A relative folder is taken from the working directory: "d/" in /home/u gives the root
        // /home/u/d and the settings file /home/u/d/prefs.txt.
        fs::path abs = fs::absolute(*dir, ec);
        if (ec) {
            result.error = "non posso usare la cartella dei dati " + *dir + ": " + ec.message();
            return result;
        }
        std::string root = clean(abs);
        result.paths = AppPaths{join(root, "prefs.txt"), join(root, "files"), root};
        return result;
    }

    auto config = absoluteOnly(in.xdgConfigHome);
    auto data = absoluteOnly(in.xdgDataHome);
    // The home folder matters only if at least one XDG folder is missing, so a bad HOME is
    // harmless when both are given.
    if (!config || !data) {
        auto home = nonEmpty(in.home);
        const bool fromAccount = !home;
        if (fromAccount)
            home = nonEmpty(in.accountHome);
        // A relative HOME ends in an error and does not fall back to the account's folder.
        if (!home || (*home)[0] != '/') {
            result.error = fromAccount ? "HOME non è impostata e non trovo la cartella personale dell'utente"
                                       : "HOME non indica una cartella assoluta";
            result.error += ", quindi non so dove tenere impostazioni e statistiche: indicane una con --data-dir DIR "
                            "o SCALA40_DATA_DIR=DIR";
            return result;
        }
        if (!config)
            config = *home + "/.config";
        if (!data)
            data = *home + "/.local/share";
    }
    // With HOME=/home/u and no XDG values this is /home/u/.local/share/scala40, and the settings
    // go to /home/u/.config/scala40/prefs.txt.
    std::string stats = clean(fs::path(*data) / "scala40");
    result.paths = AppPaths{clean(fs::path(*config) / "scala40" / "prefs.txt"), join(stats, "files"), stats};
    return result;
}

std::vector<std::string> ownFolders(const AppPaths& paths) {
    std::vector<std::string> out;
    // Skips empty and repeated entries; with a data folder, the settings file lies directly in the
    // root, which would otherwise be listed twice.
    auto add = [&](std::string folder) {
        if (!folder.empty() && std::find(out.begin(), out.end(), folder) == out.end())
            out.push_back(std::move(folder));
    };
    // A slash at position 0 means the file is in "/", where cutting would leave an empty name.
    const auto slash = paths.prefsFile.rfind('/');
    if (slash != std::string::npos)
        add(slash == 0 ? "/" : paths.prefsFile.substr(0, slash));
    add(paths.persistentDataPath);
    add(paths.statisticsDir);
    return out;
}
