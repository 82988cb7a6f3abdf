// A 32-bit float preference: cached, written through and flushed on change. Non-finite values
// are refused, since the store's JSON cannot hold them.
#pragma once

#include <string>

#include "platform/event.h"

namespace Modules::Saves {

class PrefsFloat {
public:
    // The stored float, else `valueIfNone` through the setter (a non-zero default is written).
    PrefsFloat(std::string key, float valueIfNone);
    PrefsFloat(const PrefsFloat&) = delete;
    PrefsFloat& operator=(const PrefsFloat&) = delete;

    float Value() const { return _valueCached; }
    // Equal values do nothing. NaN or infinity: logged, the old value stays, nothing written.
    void SetValue(float value);
    void Add(float amount);

    const std::string& Key() const { return _key; }

    platform::Event<float> OnChanged;

private:
    std::string _key;
    float _valueCached = 0.0f;
};

} // namespace Modules::Saves
