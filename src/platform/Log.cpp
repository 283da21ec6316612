/*
 * Cleans each log line, optionally sends it to standard error and keeps the latest ones in memory.
 * Two escaping routines share the helpers here: cleanLogLine keeps readable UTF-8, while printable
 * reduces its input to plain ASCII plus the cut mark.
 */
#include "platform/Log.hpp"

#include <algorithm>
#include <cstdio>

Log::Log(bool toStderr, std::size_t keep) : toStderr_(toStderr), keep_(keep) {}

void Log::write(std::string_view raw) {
    const std::string line = cleanLogLine(raw);
    if (toStderr_) {
        // One fwrite per line, so lines from a child process sharing stderr do not interleave mid-line.
        std::string out(line);
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stderr);
    }
    // Without this return, a limit of 0 would equal the size of the empty deque and pop_front
    // would run on it.
    if (keep_ == 0)
        return;
    if (recent_.size() == keep_)
        recent_.pop_front();
    recent_.emplace_back(line);
}

void Log::warn(std::string_view raw) {
    write(raw);
    if (toStderr_) return;  // already there
    // The kept copy has no prefix, and the prefix does not count towards kMaxLine.
    const std::string out = "scala40: " + cleanLogLine(raw) + "\n";
    std::fwrite(out.data(), 1, out.size(), stderr);
}

bool logWanted(bool logFlag, const char* envValue) {
    return logFlag || (envValue && std::string_view(envValue) == "1");
}

namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::string_view kCut = "\xE2\x80\xA6";  // …

// Adds exactly four characters, the cost both callers reckon with before calling it.
void hexByte(std::string& out, unsigned char c) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// Length of the well-formed UTF-8 sequence at s[i] that is printable (no C1 control), or 0.
std::size_t printableUtf8(std::string_view s, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n;
    unsigned min;
    unsigned cp;
    // 0xc0 and 0xc1 could only start overlong forms, and bytes above 0xf4 would pass U+10FFFF, so
    // neither is accepted as a lead byte.
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2, min = 0x80, cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3, min = 0x800, cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4, min = 0x10000, cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xc0) != 0x80)
            return 0;
        cp = (cp << 6) | (d & 0x3f);
    }
    // Rejects overlong forms, surrogates and C1 controls: C3 A9 gives 0xE9 and passes, C2 85 gives
    // 0x85 and fails.
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff) || cp < 0xa0)
        return 0;
    return n;
}

}  // namespace

std::string printable(std::string_view text, std::size_t maxChars) {
    std::string out;
    out.reserve(std::min(text.size(), maxChars) + kCut.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool escaped = c < 0x20 || c > 0x7e || c == '\\';
        // The limit applies before the mark is added: with maxChars 5, "ab" and a newline would
        // need 6, so the result is "ab…".
        if (out.size() + (escaped ? 4 : 1) > maxChars) {
            out += kCut;
            break;
        }
        if (escaped)
            hexByte(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string cleanLogLine(std::string_view line) {
    std::string out;
    out.reserve(std::min(line.size(), Log::kMaxLine) + kCut.size());
    for (std::size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        std::size_t take = 1;
        bool escaped = c < 0x20 || c == 0x7f;
        if (c >= 0x80) {
            // A valid sequence is copied whole or not at all, so the cut never splits a character.
            // Backslashes pass unchanged, which keeps text already treated by printable() from
            // being escaped twice.
            take = printableUtf8(line, i);
            escaped = take == 0;
            if (escaped)
                take = 1;
        }
        if (out.size() + (escaped ? 4 : take) > Log::kMaxLine) {
            out += kCut;
            break;
        }
        if (escaped)
            hexByte(out, c);
        else
            out.append(line.substr(i, take));
        i += take;
    }
    return out;
}
