#include "platform/Prefs.hpp"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.hpp"
#include "platform/Log.hpp"
#include "platform/SafeRead.hpp"

// --- MemoryPrefs

int MemoryPrefs::getInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return 0;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : 0;
}

std::string MemoryPrefs::getString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return {};
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

bool MemoryPrefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool MemoryPrefs::put(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        return true;
    }
    if (it->second == value)
        return false;
    it->second = std::move(value);
    return true;
}

// --- FilePrefs

std::string writeTarget(const std::string& path, bool holdsSettings, std::string& notFollowed) {
    notFollowed.clear();
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) {
        notFollowed = std::string("that leads nowhere (") + std::strerror(errno) + ")";
        return path;
    }
    const std::string target = resolved;
    std::free(resolved);
    struct stat t {};
    if (::stat(target.c_str(), &t) != 0 || !S_ISREG(t.st_mode))
        notFollowed = "to " + printable(target) + ", which is no regular file";
    else if (t.st_uid != ::geteuid())
        notFollowed = "to " + printable(target) + ", a file of another user";
    else if (!holdsSettings)
        notFollowed = "to " + printable(target) + ", which holds no settings";
    return notFollowed.empty() ? target : path;
}

FilePrefs::FilePrefs(std::string path, Log& log, std::string lockFile)
    : path_(std::move(path)), log_(log), lock_(std::move(lockFile), &log) {
    load();
}

// A normal exit never loses a change.
FilePrefs::~FilePrefs() { flush(); }

void FilePrefs::setInt(std::string_view key, int value) {
    if (!put(key, value))
        return;
    dirty_ = true;
    changed_.emplace(key);
}

void FilePrefs::setString(std::string_view key, std::string_view value) {
    if (!put(key, std::string(value)))
        return;
    dirty_ = true;
    changed_.emplace(key);
}

void FilePrefs::flush() {
    if (!dirty_)
        return;
    // Cleared whether or not the write works: a refused write is tried again at the next change,
    // not at every frame.
    dirty_ = false;
    save();
}

void FilePrefs::load() {
    FileRead r;
    DecodedPrefs decoded;
    // Read again under the folder's lock before setting the file aside: settings that another copy
    // of the game wrote just now must not go as damaged.
    FileLock::Guard guard;
    for (bool locked = false;; locked = true) {
        if (locked)
            guard = lock_.take();
        r = readRegularFile(path_);
        if (r.status == ReadStatus::missing)
            return;  // no file yet: nothing there to keep
        if (r.ok())
            decoded = decodePrefs(r.text);
        if (r.ok() && decoded.settingsFile)
            break;
        if (locked)
            return setAside(r.ok() ? decoded.why : r.why());
    }
    values_ = std::move(decoded.values);
    // A file of thousands of bad lines must not flood the log.
    constexpr std::size_t kShown = 10;
    for (std::size_t i = 0; i < decoded.problems.size() && i < kShown; ++i)
        log_.write("prefs: " + printable(path_) + ": " + printable(decoded.problems[i]));
    if (decoded.problems.size() > kShown)
        log_.write("prefs: " + printable(path_) + ": " + std::to_string(decoded.problems.size() - kShown) +
                   " more lines left out");
}

void FilePrefs::setAside(const std::string& why) {
    // Keep the bad file for whoever wants to look at it; the first free name, so no earlier one goes.
    const std::string where = "prefs: " + printable(path_) + " is unusable (" + printable(why) + ")";
    if (auto aside = setAsideFile(path_)) {
        log_.write(where + "; kept as " + printable(*aside) + ", starting with empty settings");
        return;
    }
    canWrite_ = false;
    log_.write(where + " and cannot be moved aside; starting with empty settings, which are not saved");
}

void FilePrefs::save() {
    if (!canWrite_) {
        lastWriteOk_ = false;
        return;
    }
    const FileLock::Guard guard = lock_.take();
    // What another copy wrote since stays, but for the keys changed here; a file that no longer reads
    // as settings gets ours whole, as before.
    PrefMap out = values_;
    bool holdsSettings = false;
    const FileRead now = readRegularFile(path_);
    if (now.ok()) {
        DecodedPrefs there = decodePrefs(now.text);
        holdsSettings = there.settingsFile;
        if (there.settingsFile) {
            out = std::move(there.values);
            for (const std::string& key : changed_)
                out.insert_or_assign(key, values_.find(key)->second);
        }
    }
    std::string notFollowed;
    const std::string target = writeTarget(path_, holdsSettings, notFollowed);
    if (!notFollowed.empty())
        log_.write("prefs: " + printable(path_) + " is a link " + notFollowed +
                   "; the settings are saved in a file of their own in its place");
    std::string error;
    auto slash = target.rfind('/');
    bool ok = (slash == std::string::npos || slash == 0 || makeDirectories(target.substr(0, slash), 0700, &error)) &&
              writeFileAtomic(target, encodePrefs(out), &error);
    if (ok)
        changed_.clear();
    if (!ok && lastWriteOk_)
        log_.warn("prefs: cannot save settings: " + printable(error) + "; changes hold for this run only");
    if (ok && !lastWriteOk_)
        log_.write("prefs: settings saved again to " + printable(path_));
    lastWriteOk_ = ok;
}

// --- file format

namespace {

constexpr std::string_view kHeader = "scala40-prefs 1";
constexpr std::string_view kEnd = "end";

void escapeInto(std::string& out, std::string_view s) {
    static constexpr char hex[] = "0123456789abcdef";
    for (unsigned char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '=': out += "\\="; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Unescapes s from pos up to the first bare '=' (stopAtEquals) or to the end. Raw control bytes are
// refused: we never write them, so they mean damage.
bool unescape(std::string_view s, std::size_t& pos, bool stopAtEquals, std::string& out, std::string& why) {
    while (pos < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[pos]);
        if (c == '=') {
            if (stopAtEquals)
                return true;
            why = "bare '=' in a value";
            return false;
        }
        if (c < 0x20 || c == 0x7f) {
            why = "control byte";
            return false;
        }
        if (c != '\\') {
            out += static_cast<char>(c);
            ++pos;
            continue;
        }
        if (pos + 1 >= s.size()) {
            why = "backslash at the end";
            return false;
        }
        char e = s[pos + 1];
        pos += 2;
        switch (e) {
        case '\\': out += '\\'; break;
        case '=': out += '='; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'x': {
            int hi = pos + 1 < s.size() ? hexDigit(s[pos]) : -1;
            int lo = pos + 1 < s.size() ? hexDigit(s[pos + 1]) : -1;
            if (hi < 0 || lo < 0) {
                why = "bad \\x escape";
                return false;
            }
            out += static_cast<char>(hi * 16 + lo);
            pos += 2;
            break;
        }
        default:
            why = "unknown escape";
            return false;
        }
    }
    if (stopAtEquals) {
        why = "no '=' after the key";
        return false;
    }
    return true;
}

}  // namespace

std::string encodePrefs(const PrefMap& values) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values) {
        out += std::holds_alternative<int>(value) ? "i " : "s ";
        escapeInto(out, key);
        out += '=';
        if (const int* i = std::get_if<int>(&value))
            out += std::to_string(*i);
        else
            escapeInto(out, std::get<std::string>(value));
        out += '\n';
    }
    out += kEnd;
    out += '\n';
    return out;
}

DecodedPrefs decodePrefs(std::string_view text) {
    DecodedPrefs out;
    auto problem = [&](std::size_t lineNo, const std::string& r) {
        out.problems.push_back("line " + std::to_string(lineNo) + " left out: " + r);
    };
    auto notOurs = [&](std::string why) {
        out.values.clear();
        out.problems.clear();
        out.settingsFile = false;
        out.why = std::move(why);
        return out;
    };
    // We never write a NUL, not even escaped as itself: a file holding one is binary, not damaged text.
    if (text.find('\0') != std::string_view::npos)
        return notOurs("binary content");
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);  // an editor's byte-order mark

    bool header = false;
    bool ended = false;
    std::size_t pos = 0;
    std::size_t lineNo = 0;
    std::string reason;
    while (pos < text.size()) {
        ++lineNo;
        std::size_t nl = text.find('\n', pos);
        const bool complete = nl != std::string_view::npos;
        std::string_view line = text.substr(pos, complete ? nl - pos : std::string_view::npos);
        pos = complete ? nl + 1 : text.size();
        // CRLF line ends: a raw CR is never part of what we write (it is escaped), so it can go.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (lineNo == 1) {
            if (line == kHeader) {
                header = true;
                continue;
            }
            // Our own name with another number: a format this game cannot read, not a damaged file.
            if (line.starts_with("scala40-prefs "))
                return notOurs("another format: " + std::string(line.substr(0, 40)));
        }
        if (ended) {
            problem(lineNo, "text after the end line");
            continue;
        }
        if (line == kEnd) {
            ended = true;
            continue;
        }
        // A last line without its line feed may have been cut anywhere, its value too.
        if (!complete) {
            problem(lineNo, "cut short");
            continue;
        }
        if (line.size() < 2 || (line[0] != 'i' && line[0] != 's') || line[1] != ' ') {
            problem(lineNo, "unknown entry");
            continue;
        }
        std::string key;
        std::size_t at = 2;
        if (!unescape(line, at, true, key, reason)) {
            problem(lineNo, reason);
            continue;
        }
        std::string_view raw = line.substr(at + 1);
        PrefValue value;
        if (line[0] == 'i') {
            int v = 0;
            auto [ptr, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), v);
            if (raw.empty() || ec != std::errc() || ptr != raw.data() + raw.size()) {
                problem(lineNo, "not an int");
                continue;
            }
            value = v;
        } else {
            std::string v;
            std::size_t vpos = 0;
            if (!unescape(raw, vpos, false, v, reason)) {
                problem(lineNo, reason);
                continue;
            }
            value = std::move(v);
        }
        // The first one stands: we never write a key twice, so a later one is the stranger.
        if (!out.values.emplace(std::move(key), std::move(value)).second)
            problem(lineNo, "key given twice");
    }
    if (!header && out.values.empty())
        return notOurs(lineNo == 0 ? "empty file" : "not a settings file");
    if (!header)
        out.problems.insert(out.problems.begin(), "no header line: read as settings all the same");
    if (!ended)
        out.problems.push_back("no end line: the file may have been cut short");
    out.settingsFile = true;
    return out;
}
