// A string preference: cached, written through and flushed on change. The cache starts as
// "no value", so a default is written even when it is the empty string.
#pragma once

#include <optional>
#include <string>

#include "platform/event.h"

namespace Modules::Saves {

class PrefsString {
public:
    // Key alone: the stored text, or empty when absent; nothing is written.
    explicit PrefsString(std::string key);
    // With a default: the stored text, else `valueIfNone`; either is assigned through the
    // setter, so the store always holds the key afterwards.
    PrefsString(std::string key, std::string valueIfNone);
    PrefsString(const PrefsString&) = delete;
    PrefsString& operator=(const PrefsString&) = delete;

    // Empty while no value was ever read or set.
    const std::string& Value() const;
    // Ordinal comparison: an equal text does nothing.
    void SetValue(std::string value);

    const std::string& Key() const { return _key; }

    platform::Event<std::string> OnChanged;

private:
    std::string _key;
    std::optional<std::string> _valueCached;
};

} // namespace Modules::Saves
