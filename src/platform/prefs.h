// The key-value preference store behind the game's settings and counters: "prefs.json" in the
// data folder, one JSON object mapping each key to {"int": N}, {"float": X} or {"string": S}.
// Changes stay in memory until Flush, which writes the whole file atomically.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "platform/result.h"

namespace platform {

class PrefsStore {
public:
    enum class EntryType { None, Int, Float, String, Unknown };

    // Loads `path` (absent = empty store). A file that is not a JSON object is renamed to
    // "<path>.corrupt-<UTC yyyymmddTHHMMSSZ>" and the store starts empty; entries it cannot
    // take are dropped after the original file was copied aside under the same naming. Every
    // such event is logged with the file and key.
    explicit PrefsStore(std::string path);
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The process-wide store at <Application::persistentDataPath()>/prefs.json, opened on
    // first use. ResetInstance drops it without flushing, so the next Instance re-reads the
    // file (tests simulating a restart; the engine after changing the data folder).
    static PrefsStore& Instance();
    static void ResetInstance();

    bool HasKey(std::string_view key) const;
    EntryType TypeOf(std::string_view key) const;

    // A missing key gives the fallback; an entry of another type gives it too, and is logged.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& fallback = {}) const;

    void SetInt(std::string_view key, std::int32_t value);
    // JSON has no NaN or infinity: a non-finite value is refused (logged, nothing changes).
    bool SetFloat(std::string_view key, float value);
    // Text that is not valid UTF-8 cannot be written as JSON and is refused the same way.
    bool SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file if anything changed since the last successful flush. A failure is
    // logged with the path and strerror, the old file stays intact and the store stays dirty,
    // so the next Flush retries.
    Result Flush();

    bool IsDirty() const { return _dirty; }
    const std::string& Path() const { return _path; }
    std::size_t Count() const { return _entries.size(); }

    // The file text Flush would write: one entry per line, keys sorted.
    std::string Serialize() const;

private:
    // Int, float, string, or an entry of an unknown tag kept verbatim.
    using Entry = std::variant<std::int32_t, float, std::string, nlohmann::json>;

    void Load();
    void TakeEntry(const std::string& key, const nlohmann::json& value, bool& copiedAside);
    // A free "<path>.corrupt-<stamp>[-n]" name.
    std::string SetAsideName() const;
    const Entry* Find(std::string_view key) const;
    void LogWrongType(std::string_view key, EntryType wanted) const;

    std::string _path;
    std::map<std::string, Entry, std::less<>> _entries;
    bool _dirty = false;
    // Set when the file existed but could neither be read nor moved aside: writing would
    // replace player data we never saw, so Flush refuses.
    bool _writeBlocked = false;
};

} // namespace platform
