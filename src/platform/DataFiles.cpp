/*
 * Turns files into lists of lines and back. Reads pass through readRegularFile, then splitLines;
 * writes join the lines into one text and hand it to writeFileAtomic. A failed read or write comes
 * back as a status or false, and the reason goes to the log, except for a file that is merely
 * missing.
 */
#include "platform/DataFiles.hpp"

#include <sys/stat.h>

#include "platform/AtomicFile.hpp"
#include "platform/Log.hpp"

DataFiles::DataFiles(std::string persistentDataPath, Log& log, std::string lockFile)
    : dataPath_(std::move(persistentDataPath)), log_(log), lock_(std::move(lockFile), &log) {}

bool DataFiles::exists(const std::string& path) const {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

DataFiles::ReadResult DataFiles::readLines(const std::string& path) const {
    FileRead r = readRegularFile(path);
    ReadResult out;
    out.status = r.status;
    if (r.ok())
        out.lines = splitLines(r.text);
    else if (r.status != ReadStatus::missing)
        log_.write("files: cannot read " + printable(path) + ": " + r.why());
    return out;
}

std::vector<std::string> DataFiles::readAllLines(const std::string& path) const { return readLines(path).lines; }

std::optional<std::string> DataFiles::setAside(const std::string& path) {
    auto kept = setAsideFile(path);
    if (!kept)
        log_.write("files: cannot move " + printable(path) + " aside");
    return kept;
}

bool DataFiles::writeAllLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    std::string error;
    auto slash = path.rfind('/');
    // The folder part is made only when there is one: a bare name has no slash, and a slash at 0
    // means the root. When the folders cannot be made, the write is skipped and error keeps that
    // reason.
    const bool ok = (slash == std::string::npos || slash == 0 || makeDirectories(path.substr(0, slash), 0700, &error)) &&
                    writeFileAtomic(path, text, &error);
    if (!ok) {
        // the person hears of it once a run; the log has every refusal
        if (warned_) log_.write("files: " + printable(error));
        else log_.warn("files: " + printable(error) + "; statistics and the saved game hold for this run only");
        // Stays set even after a later write succeeds.
        warned_ = true;
    }
    return ok;
}

std::vector<std::string> splitLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // "a\r\nb\n" gives "a" at index 1, skips the line feed, gives "b" at index 4 and leaves start
    // at 5, the size, so no empty line follows. Two line feeds in a row do give an empty line
    // between them.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}
