// A 64-bit float preference kept as a string entry. The text is the shortest form that reads
// back to the same double, with a '.' point and no grouping whatever the locale, so a balance
// written on one device reads back bit-exact on any other.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/event.h"

namespace Modules::Saves {

class PrefsDouble {
public:
    // Key alone: a stored text that parses becomes the value (and is rewritten); any other
    // text leaves 0 and the stored text untouched, logged. An absent key writes nothing.
    explicit PrefsDouble(std::string key);
    // With a default: as above when the key exists (a failed parse gives 0, not the default);
    // otherwise `valueIfNone` is assigned and written.
    PrefsDouble(std::string key, double valueIfNone);
    // A balance (doubloons): as the key-alone form, and a stored amount below 0 is treated like
    // text that does not parse (0, the stored text kept until the next assignment, logged).
    struct Amount {};
    PrefsDouble(std::string key, Amount);
    PrefsDouble(const PrefsDouble&) = delete;
    PrefsDouble& operator=(const PrefsDouble&) = delete;

    double Value() const { return _valueCached; }
    // Writes, flushes and raises OnChanged on every assignment, equal value included. NaN or
    // infinity is refused: logged, nothing changes.
    void SetValue(double value);
    void Add(double amount);

    const std::string& Key() const { return _key; }

    // The stored text of a value, and its exact inverse: the whole text must be one finite
    // number ("nan", "inf", "1e999", "1,5" and "12abc" are all refused).
    static std::string FormatValue(double value);
    static std::optional<double> ParseValue(std::string_view text);

    platform::Event<double> OnChanged;

private:
    void ReadStored();

    std::string _key;
    double _valueCached = 0.0;
    bool _amount = false;
};

} // namespace Modules::Saves
