#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/FileLock.hpp"

class Log;

// The preference store: integers and strings by key. A key holds one typed value; reading it as the
// other type gives the missing value (0 or ""), as a key that was never written does.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual int getInt(std::string_view key) const = 0;
    virtual std::string getString(std::string_view key) const = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    // Makes the changes so far last beyond the run, where the store keeps them anywhere; the engine
    // calls it at the end of every frame and when a scene is left.
    virtual void flush() {}
};

using PrefValue = std::variant<int, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// Settings that live only as long as the object: tests, tools, and a store whose file is unusable.
class MemoryPrefs : public PreferenceStore {
public:
    int getInt(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, int value) override { put(key, value); }
    void setString(std::string_view key, std::string_view value) override { put(key, std::string(value)); }

    const PrefMap& values() const { return values_; }

protected:
    // False when the key already held exactly this value (same type too), so nothing changed.
    bool put(std::string_view key, PrefValue value);

    PrefMap values_;
};

// Settings kept in a file, read once when the object is made. Changes are written by flush(), once
// for a whole burst of them (the engine flushes at the end of each frame), and by the destructor,
// always atomically. A line of the file that does not read well is left out with a log line and the
// others are kept; a file that is not a settings file at all (binary, no line that reads, not a
// regular file: a FIFO, a device, over 1 MiB) is reported once, moved aside to <file>.bad (or .bad.2,
// .bad.3, ... so an earlier one is not lost) and the store starts empty; if it cannot be moved aside
// the store never writes, so the bad file is not overwritten either. A failed write (full disk,
// refused by a file size limit) is logged once until a write succeeds again, its temporary file is
// removed, and the values still hold for this run; the next change tries again.
//
// A settings file that is a symbolic link (a dotfile manager's) stays one: the write replaces the file
// the link leads to, with a temporary file in that file's own folder, when that is a regular file of
// this user that holds settings (writeTarget). A link to anything else is never written through: it is
// replaced by a file of our own, as before, with a log line. A target that cannot be written is
// logged as any failed write is, and the values hold for the run.
//
// Another copy of the game may use the same file: a write takes the data folder's lock (lockFile,
// FileLock.hpp; none when empty), reads the file again and puts only the keys this store changed since
// its last good write over what is there, so neither copy undoes the other's changes.
class FilePrefs : public MemoryPrefs {
public:
    FilePrefs(std::string path, Log& log, std::string lockFile = {});
    ~FilePrefs() override;
    FilePrefs(const FilePrefs&) = delete;  // two objects writing one file would undo each other
    FilePrefs& operator=(const FilePrefs&) = delete;

    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    // Writes the file if anything changed since the last write (or the last failed try).
    void flush() override;

    const std::string& path() const { return path_; }
    // Changes not written yet.
    bool pending() const { return dirty_; }
    // False after a failed write, until one succeeds; also false while writes are held back.
    bool lastWriteOk() const { return lastWriteOk_; }

private:
    void load();
    void setAside(const std::string& why);
    void save();

    std::string path_;
    Log& log_;
    FileLock lock_;
    // set since the last good write
    std::set<std::string, std::less<>> changed_;
    bool canWrite_ = true;
    bool lastWriteOk_ = true;
    bool dirty_ = false;
};

// Where a write of the settings at path goes: path itself when it is no symbolic link; through a link
// (any chain of them), the file it leads to when that is a regular file owned by this process's user
// and holds settings now (holdsSettings: it reads as a settings file). Anything else a link leads to
// (nothing, a loop, a folder or device, another user's file, a file that is no settings file, such as
// /etc/passwd) is not ours to replace: path is returned, so the link itself is replaced, and
// notFollowed says why in a few words for the log. A dangling link is not followed either: a file is
// never created through a link.
std::string writeTarget(const std::string& path, bool holdsSettings, std::string& notFollowed);

// The file format, one entry per line between a header and an end line:
//
//   scala40-prefs 1
//   i audioState=1
//   s cardSize=cards
//   end
//
// 'i' marks a decimal int, 's' a string. In keys and values a backslash, '=', line feed and carriage
// return are written \\ \= \n \r and any other control byte \xHH, so the first bare '=' ends the key
// and any key or value survives the round trip. The end line tells a complete file from a cut one.
//
// Reading forgives what an editor or a cut does to such a file: CRLF line ends read as LF, a line that
// does not read (an unknown entry, "+4", a number beyond an int, a bad escape, a key given again, a
// last line without its line feed, text after the end line) is left out and the rest kept.
std::string encodePrefs(const PrefMap& values);

struct DecodedPrefs {
    PrefMap values;
    // "line N left out: why" for every line left out, and a note of a missing end line.
    std::vector<std::string> problems;
    // False when the text is not a settings file at all (binary, another format, no line that reads);
    // values is then empty and why says so.
    bool settingsFile = false;
    std::string why;
};
DecodedPrefs decodePrefs(std::string_view text);
