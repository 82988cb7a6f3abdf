// A 32-bit integer preference: cached in memory, written through and flushed on every real
// change, announced by OnChanged.
#pragma once

#include <cstdint>
#include <string>

#include "platform/event.h"

namespace Modules::Saves {

class PrefsInt {
public:
    // Key alone: the stored int, or 0 when absent; nothing is written.
    explicit PrefsInt(std::string key);
    // With a default: the stored int, else `valueIfNone`, assigned through the setter, so a
    // non-zero default is written into the store.
    PrefsInt(std::string key, std::int32_t valueIfNone);
    PrefsInt(const PrefsInt&) = delete;
    PrefsInt& operator=(const PrefsInt&) = delete;

    std::int32_t Value() const { return _valueCached; }
    // An unchanged value neither writes nor raises OnChanged.
    void SetValue(std::int32_t value);
    // Saturates at the int range (logged) instead of wrapping round.
    void Add(std::int32_t amount);

    const std::string& Key() const { return _key; }

    platform::Event<std::int32_t> OnChanged;

private:
    std::string _key;
    std::int32_t _valueCached = 0;
};

} // namespace Modules::Saves
