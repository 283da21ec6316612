#include "platform/Prefs.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <sys/stat.h>

#include "platform/AtomicFile.hpp"
#include "platform/Log.hpp"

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

FilePrefs::FilePrefs(std::string path, Log& log) : path_(std::move(path)), log_(log) { load(); }

void FilePrefs::setInt(std::string_view key, int value) {
    if (put(key, value))
        save();
}

void FilePrefs::setString(std::string_view key, std::string_view value) {
    if (put(key, std::string(value)))
        save();
}

void FilePrefs::load() {
    std::error_code ec;
    auto text = readFile(path_, &ec);
    std::string why;
    if (text) {
        auto decoded = decodePrefs(*text, &why);
        if (decoded) {
            values_ = std::move(*decoded);
            return;
        }
    } else {
        // No file yet, or a folder on the way that is a plain file: nothing there to keep.
        if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
            return;
        why = ec.message();
    }

    // Keep the bad file for whoever wants to look at it; the first free name, so no earlier one goes.
    std::string aside;
    for (int n = 1; n < 1000 && aside.empty(); ++n) {
        std::string candidate = path_ + ".bad" + (n == 1 ? std::string() : "." + std::to_string(n));
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT)
            aside = candidate;
    }
    const std::string where = "prefs: " + printable(path_) + " is unusable (" + printable(why) + ")";
    if (!aside.empty() && std::rename(path_.c_str(), aside.c_str()) == 0) {
        log_.write(where + "; kept as " + printable(aside) + ", starting with empty settings");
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
    std::string error;
    auto slash = path_.rfind('/');
    bool ok = (slash == std::string::npos || slash == 0 || makeDirectories(path_.substr(0, slash), 0700, &error)) &&
              writeFileAtomic(path_, encodePrefs(values_), &error);
    if (!ok && lastWriteOk_)
        log_.write("prefs: cannot save settings: " + printable(error) + "; changes hold for this run only");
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

std::optional<PrefMap> decodePrefs(std::string_view text, std::string* why) {
    std::string reason;
    auto fail = [&](std::size_t lineNo, std::string r) -> std::optional<PrefMap> {
        if (why)
            *why = "line " + std::to_string(lineNo) + ": " + r;
        return std::nullopt;
    };
    PrefMap values;
    std::size_t pos = 0;
    std::size_t lineNo = 0;
    bool ended = false;
    while (pos < text.size()) {
        ++lineNo;
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos)
            return fail(lineNo, "cut short");
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (ended)
            return fail(lineNo, "text after the end line");
        if (lineNo == 1) {
            if (line != kHeader)
                return fail(lineNo, "not a settings file");
            continue;
        }
        if (line == kEnd) {
            ended = true;
            continue;
        }
        if (line.size() < 2 || (line[0] != 'i' && line[0] != 's') || line[1] != ' ')
            return fail(lineNo, "unknown entry");
        std::string key;
        std::size_t at = 2;
        if (!unescape(line, at, true, key, reason))
            return fail(lineNo, reason);
        std::string_view raw = line.substr(at + 1);
        PrefValue value;
        if (line[0] == 'i') {
            int v = 0;
            auto [ptr, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), v);
            if (raw.empty() || ec != std::errc() || ptr != raw.data() + raw.size())
                return fail(lineNo, "not an int");
            value = v;
        } else {
            std::string s;
            std::size_t vpos = 0;
            if (!unescape(raw, vpos, false, s, reason))
                return fail(lineNo, reason);
            value = std::move(s);
        }
        if (!values.emplace(std::move(key), std::move(value)).second)
            return fail(lineNo, "key given twice");
    }
    if (!ended)
        return fail(lineNo + 1, "no end line");
    return values;
}
