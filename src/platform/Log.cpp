#include "platform/Log.hpp"

#include <cstdio>

Log::Log(bool toStderr, std::size_t keep) : toStderr_(toStderr), keep_(keep) {}

void Log::write(std::string_view line) {
    if (toStderr_) {
        // One fwrite per line, so lines from a child process sharing stderr do not interleave mid-line.
        std::string out(line);
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stderr);
    }
    if (keep_ == 0)
        return;
    if (recent_.size() == keep_)
        recent_.pop_front();
    recent_.emplace_back(line);
}

bool logWanted(bool logFlag, const char* envValue) {
    return logFlag || (envValue && std::string_view(envValue) == "1");
}

std::string printable(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x20 || c > 0x7e || c == '\\') {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
