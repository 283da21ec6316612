#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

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

// Settings kept in a file, read once when the object is made and rewritten, atomically, on every
// change. A file that cannot be read or understood is reported once in the log, moved aside to
// <file>.bad (or .bad.2, .bad.3, ... so an earlier one is not lost) and the store starts empty; if it
// cannot be moved aside the store never writes, so the bad file is not overwritten either. A failed
// write is logged (once until a write succeeds again) and the new value still holds for this run.
class FilePrefs : public MemoryPrefs {
public:
    FilePrefs(std::string path, Log& log);
    FilePrefs(const FilePrefs&) = delete;  // two objects writing one file would undo each other
    FilePrefs& operator=(const FilePrefs&) = delete;

    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;

    const std::string& path() const { return path_; }
    // False after a failed write, until one succeeds; also false while writes are held back.
    bool lastWriteOk() const { return lastWriteOk_; }

private:
    void load();
    void save();

    std::string path_;
    Log& log_;
    bool canWrite_ = true;
    bool lastWriteOk_ = true;
};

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
std::string encodePrefs(const PrefMap& values);
// nullopt when the text is not such a file; why then says where it went wrong.
std::optional<PrefMap> decodePrefs(std::string_view text, std::string* why = nullptr);
