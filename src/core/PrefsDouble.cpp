// Locale-free text form, reading and write-through of double preferences.
#include "core/PrefsDouble.h"

#include <charconv>
#include <cmath>

#include "core/PrefsWriteThrough.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace Modules::Saves {

using platform::PrefsStore;

std::string PrefsDouble::FormatValue(double value) {
    // The shortest form of a double needs at most 24 characters, as in "-2.2250738585072014e-308",
    // so the conversion cannot run out of room. No terminator is written; the length comes from
    // result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<double> PrefsDouble::ParseValue(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Each test catches different text: "1e999" sets ec, "1,5" stops at the comma short of end,
    // and "inf" parses in full but is not finite.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

PrefsDouble::PrefsDouble(std::string key) : _key(std::move(key)) {
    if (HoldsEntryOf(_key, PrefsStore::EntryType::String, "PrefsDouble")) ReadStored();
}

PrefsDouble::PrefsDouble(std::string key, double valueIfNone) : _key(std::move(key)) {
    if (HoldsEntryOf(_key, PrefsStore::EntryType::String, "PrefsDouble")) {
        ReadStored();
    } else {
        // A non-finite default is refused by the setter, leaving 0 and no entry.
        SetValue(valueIfNone);
    }
}

PrefsDouble::PrefsDouble(std::string key, Amount) : _key(std::move(key)), _amount(true) {
    if (HoldsEntryOf(_key, PrefsStore::EntryType::String, "PrefsDouble")) ReadStored();
}

void PrefsDouble::ReadStored() {
    const std::string text = PrefsStore::Instance().GetString(_key);
    // Returning before SetValue keeps both the cached 0 and the stored text: "-5" reads as 0 yet
    // stays in the store.
    if (const auto parsed = ParseValue(text); parsed && _amount && *parsed < 0.0) {
        platform::Log::Errorf("prefs", "PrefsDouble \"{}\": stored amount {} is negative; using 0",
                              _key, text);
        return;
    }
    if (const auto parsed = ParseValue(text)) {
        // Going through the setter rewrites the entry in shortest form, so "1.50" becomes "1.5".
        SetValue(*parsed);
        return;
    }
    // The text stays in the store until the next assignment replaces it.
    platform::Log::Errorf("prefs",
                          "PrefsDouble \"{}\": stored text \"{}\" is not a finite number; "
                          "using 0",
                          _key, text);
}

void PrefsDouble::SetValue(double value) {
    if (!std::isfinite(value)) {
        platform::Log::Errorf("prefs",
                              "PrefsDouble \"{}\": refused non-finite value {}; keeping {}", _key,
                              value, _valueCached);
        return;
    }
    // The cache changes before the event is raised, so a listener that calls Value() sees the new
    // number.
    _valueCached = value;
    PrefsStore::Instance().SetString(_key, FormatValue(value));
    FlushAfterChange();
    OnChanged.Raise(value);
}

void PrefsDouble::Add(double amount) {
    // A sum that overflows to infinity is refused by SetValue and the old value stays. Tiny
    // amounts can vanish in rounding: 1e16 + 1 is still 1e16.
    SetValue(_valueCached + amount);
}

} // namespace Modules::Saves
