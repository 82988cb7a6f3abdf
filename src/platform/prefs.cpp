// Loading, validation, set-aside of damaged files and atomic flushing of the preference store.
#include "platform/prefs.h"

#include <cfloat>
#include <cmath>
#include <fmt/format.h>

#include "platform/app.h"
#include "platform/clock.h"
#include "platform/content_json.h"
#include "platform/file_io.h"
#include "platform/log.h"

namespace platform {
namespace {

// Keeps typed preferences in a sorted map, filled once from a JSON file and written back whole on
// request. The constructor runs Load, which passes each entry to TakeEntry; the getters and
// setters then work on the map alone, and Flush writes what Serialize returns. Two flags link
// these steps: _dirty marks changes the file does not have yet, and _writeBlocked, set while
// loading, makes Flush refuse for the life of the store. Damaged data is moved or copied aside
// before anything can be written over it.
constexpr std::string_view TAG = "prefs";

std::unique_ptr<PrefsStore> gInstance;

const char* TypeName(PrefsStore::EntryType type) {
    switch (type) {
    case PrefsStore::EntryType::None:
        return "none";
    case PrefsStore::EntryType::Int:
        return "int";
    case PrefsStore::EntryType::Float:
        return "float";
    case PrefsStore::EntryType::String:
        return "string";
    case PrefsStore::EntryType::Unknown:
        return "unknown";
    }
    return "?";
}

// Relies on dump throwing type_error for a string that is not valid UTF-8. Setters check here
// first, so that Serialize does not throw later on a bad key or text.
bool IsValidUtf8(std::string_view text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

} // namespace

// Load may set _dirty and _writeBlocked, so it runs in the body, after the members have their
// starting values.
PrefsStore::PrefsStore(std::string path) : _path(std::move(path)) {
    Load();
}

// The path is fixed when the store is created, so a later change of data folder has no effect
// until ResetInstance is called.
PrefsStore& PrefsStore::Instance() {
    if (!gInstance) {
        gInstance = std::make_unique<PrefsStore>(Application::persistentDataPath() + "/prefs.json");
    }
    return *gInstance;
}

// Destroys the store, so references taken from Instance must not be used afterwards. Unflushed
// changes are lost.
void PrefsStore::ResetInstance() {
    gInstance.reset();
}

std::string PrefsStore::SetAsideName() const {
    const DateTime::Civil c = DateTime::UtcNow().ToCivil();
    const std::string base = fmt::format("{}.corrupt-{:04}{:02}{:02}T{:02}{:02}{:02}Z", _path,
                                         c.year, c.month, c.day, c.hour, c.minute, c.second);
    std::string name = base;
    // Names carry whole seconds, so a second file set aside within the same second gets "-1", the
    // next "-2".
    for (int n = 1; FileExists(name); ++n) name = fmt::format("{}-{}", base, n);
    return name;
}

void PrefsStore::Load() {
    // An absent file is no fault: the store stays empty and clean, and the first Flush after a
    // change creates it.
    if (!FileExists(_path)) return;
    if (std::string why = NonRegularReason(_path); !why.empty()) {
        // Not ours to read, move or replace: a link may point anywhere, a FIFO would block.
        Log::Errorf(TAG, "{}: {}; not read, and preferences will not be saved over it", _path, why);
        _writeBlocked = true;
        return;
    }
    std::string bytes;
    std::string problem;
    nlohmann::json doc;
    // A failed read, a parse error and a top level that is not an object all leave their reason in
    // `problem` and go on to the rename below; a good file returns before it.
    if (Result r = ReadWholeFile(_path, bytes); !r) {
        problem = r.error();
    } else {
        if (std::string error = ParseJsonBounded(bytes, doc); !error.empty()) {
            problem = error;
        } else if (!doc.is_object()) {
            problem = fmt::format("top level is a JSON {}, not an object", doc.type_name());
        } else {
            bool copiedAside = false;
            for (const auto& [key, value] : doc.items()) TakeEntry(key, value, copiedAside);
            return;
        }
    }
    // Keep the player's bytes under a new name and start afresh.
    const std::string aside = SetAsideName();
    if (Result r = RenameFile(_path, aside); !r) {
        Log::Errorf(TAG, "{}: {}; could not set it aside ({}); preferences will not be saved",
                    _path, problem, r.error());
        // The damaged file is still at _path, so a flush would replace the only copy of the
        // player's data.
        _writeBlocked = true;
        return;
    }
    Log::Errorf(TAG, "{}: {}; set aside as {}, starting with empty preferences", _path, problem,
                aside);
}

// Stores the entry under its type, or sets `reason` and falls through to the drop at the end.
// copiedAside belongs to Load and lasts for the whole file, so two bad entries make one copy.
void PrefsStore::TakeEntry(const std::string& key, const nlohmann::json& value, bool& copiedAside) {
    std::string reason;
    if (!value.is_object() || value.size() != 1) {
        reason = "expected an object with one type tag";
    } else {
        const auto member = value.begin();
        const std::string& tag = member.key();
        const nlohmann::json& payload = member.value();
        if (tag == "int") {
            if (payload.is_number_integer()) {
                // Unsigned values are compared as unsigned first: read as a signed 64-bit number,
                // 18446744073709551615 would turn into -1 and pass. 2147483647 is taken,
                // 2147483648 is not.
                const bool inRange = payload.is_number_unsigned()
                                         ? payload.get<std::uint64_t>() <= INT32_MAX
                                         : payload.get<std::int64_t>() >= INT32_MIN &&
                                               payload.get<std::int64_t>() <= INT32_MAX;
                if (inRange) {
                    _entries[key] = static_cast<std::int32_t>(payload.get<std::int64_t>());
                    return;
                }
                reason = fmt::format("int {} is outside the 32-bit range", payload.dump());
            } else {
                reason = fmt::format("int entry holds {}", payload.dump());
            }
        } else if (tag == "float") {
            // Whole numbers count too, so {"float":3} loads as 3.0, while {"int":3.0} is refused
            // above.
            if (payload.is_number()) {
                const double d = payload.get<double>();
                // The range is checked before the cast, because converting a double beyond the
                // float range, such as 1e39, is undefined.
                if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) {
                    _entries[key] = static_cast<float>(d);
                    return;
                }
                reason = fmt::format("float {} is not a finite 32-bit float", payload.dump());
            } else {
                reason = fmt::format("float entry holds {}", payload.dump());
            }
        } else if (tag == "string") {
            if (payload.is_string()) {
                _entries[key] = payload.get<std::string>();
                return;
            }
            reason = fmt::format("string entry holds {}", payload.dump());
        } else {
            // Written by a newer version or another tool: keep it as it is.
            _entries[key] = value;
            return;
        }
    }

    if (!copiedAside) {
        const std::string aside = SetAsideName();
        if (Result r = CopyFile(_path, aside); !r) {
            // Without a copy, dropping would lose the entry for good: keep it untouched.
            Log::Errorf(TAG,
                        "{}: entry \"{}\": {}; could not copy the file aside ({}), keeping "
                        "the entry as it is",
                        _path, key, reason, r.error());
            // Held as raw JSON, the entry reads as Unknown and Serialize writes it back unchanged.
            // copiedAside stays false, so the next bad entry tries the copy again.
            _entries[key] = value;
            return;
        }
        Log::Errorf(TAG, "{}: copied the original aside as {}", _path, aside);
        copiedAside = true;
    }
    Log::Errorf(TAG, "{}: dropped entry \"{}\": {}", _path, key, reason);
    // The cleaned file is written at the next flush, so the copy is made only once.
    _dirty = true;
}

const PrefsStore::Entry* PrefsStore::Find(std::string_view key) const {
    // The map's std::less<> compares a string_view directly, so a lookup builds no temporary
    // string.
    const auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

bool PrefsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

PrefsStore::EntryType PrefsStore::TypeOf(std::string_view key) const {
    const Entry* e = Find(key);
    if (!e) return EntryType::None;
    // The indices follow the order of the alternatives in Entry, here and in Serialize; reordering
    // that variant means changing both.
    switch (e->index()) {
    case 0:
        return EntryType::Int;
    case 1:
        return EntryType::Float;
    case 2:
        return EntryType::String;
    default:
        return EntryType::Unknown;
    }
}

void PrefsStore::LogWrongType(std::string_view key, EntryType wanted) const {
    Log::Warningf(TAG, "{}: key \"{}\" holds a {} entry, read as {}: using the fallback", _path,
                  key, TypeName(TypeOf(key)), TypeName(wanted));
}

// Types are not converted: a key stored as a float gives the fallback here, even if it holds 3.0.
// The other getters work the same way.
std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const Entry* e = Find(key);
    if (!e) return fallback;
    if (const auto* v = std::get_if<std::int32_t>(e)) return *v;
    LogWrongType(key, EntryType::Int);
    return fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    const Entry* e = Find(key);
    if (!e) return fallback;
    if (const auto* v = std::get_if<float>(e)) return *v;
    LogWrongType(key, EntryType::Float);
    return fallback;
}

std::string PrefsStore::GetString(std::string_view key, const std::string& fallback) const {
    const Entry* e = Find(key);
    if (!e) return fallback;
    if (const auto* v = std::get_if<std::string>(e)) return *v;
    LogWrongType(key, EntryType::String);
    return fallback;
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    if (!IsValidUtf8(key)) {
        Log::Errorf(TAG, "refused key that is not UTF-8 (int {})", value);
        return;
    }
    // Replaces an entry of any type, so a key can change from string to int. The store turns dirty
    // even when the value is the same.
    _entries.insert_or_assign(std::string(key), value);
    _dirty = true;
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Errorf(TAG, "refused non-finite float {} for key \"{}\"", value, key);
        return false;
    }
    if (!IsValidUtf8(key)) {
        Log::Errorf(TAG, "refused key that is not UTF-8 (float {})", value);
        return false;
    }
    _entries.insert_or_assign(std::string(key), value);
    _dirty = true;
    return true;
}

bool PrefsStore::SetString(std::string_view key, std::string value) {
    if (!IsValidUtf8(key) || !IsValidUtf8(value)) {
        Log::Errorf(TAG, "refused string entry: key or text is not UTF-8 ({} bytes)", value.size());
        return false;
    }
    _entries.insert_or_assign(std::string(key), std::move(value));
    _dirty = true;
    return true;
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = _entries.find(key);
    if (it == _entries.end()) return;
    _entries.erase(it);
    _dirty = true;
}

void PrefsStore::DeleteAll() {
    // Clearing an empty store leaves it clean. Otherwise the next Flush writes an empty object; it
    // does not delete the file.
    if (_entries.empty()) return;
    _entries.clear();
    _dirty = true;
}

// Goes through the map in key order, so equal contents give equal text. An empty store gives "{}"
// and a newline; one int entry gives "{", then "coins":{"int":5}, then "}" on lines of their own.
std::string PrefsStore::Serialize() const {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, entry] : _entries) {
        out += first ? "\n" : ",\n";
        first = false;
        out += nlohmann::json(key).dump();
        out += ':';
        switch (entry.index()) {
        case 0:
            out += fmt::format("{{\"int\":{}}}", std::get<std::int32_t>(entry));
            break;
        case 1:
            // Widening is exact, and the double's shortest text reads back to the same float.
            out +=
                "{\"float\":" + nlohmann::json(static_cast<double>(std::get<float>(entry))).dump() +
                "}";
            break;
        case 2:
            out += "{\"string\":" + nlohmann::json(std::get<std::string>(entry)).dump() + "}";
            break;
        default:
            out += std::get<nlohmann::json>(entry).dump();
            break;
        }
    }
    out += first ? "}\n" : "\n}\n";
    return out;
}

Result PrefsStore::Flush() {
    // Tested before _dirty, so a blocked store reports failure even when nothing has changed.
    if (_writeBlocked) {
        Log::Errorf(TAG,
                    "not flushing {}: the file found at start could not be read or moved "
                    "aside",
                    _path);
        return Result::Fail(_path + ": unreadable at start, not overwritten");
    }
    if (!_dirty) return Result::Ok();
    const std::string folder = ParentFolder(_path);
    if (!IsDirectory(folder)) {
        if (Result r = MakeDirectory(folder); !r) {
            Log::Errorf(TAG, "flush of {} failed: {}", _path, r.error());
            return r;
        }
    }
    if (Result r = WriteFileAtomically(_path, Serialize()); !r) {
        Log::Errorf(TAG, "flush of {} failed: {}", _path, r.error());
        return r;
    }
    // Cleared only once the write has succeeded; the failure paths above return with it still set,
    // so the next Flush tries again.
    _dirty = false;
    return Result::Ok();
}

} // namespace platform
