// Reading and write-through of float preferences, refusing non-finite values.
#include "core/PrefsFloat.h"

#include <cmath>

#include "core/PrefsWriteThrough.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace Modules::Saves {

using platform::PrefsStore;

PrefsFloat::PrefsFloat(std::string key, float valueIfNone) : _key(std::move(key)) {
    // The cache starts at 0, so any other stored value counts as a change here and is written back
    // and flushed; a stored 0 is not.
    SetValue(HoldsEntryOf(_key, PrefsStore::EntryType::Float, "PrefsFloat")
                 ? PrefsStore::Instance().GetFloat(_key)
                 : valueIfNone);
}

void PrefsFloat::SetValue(float value) {
    if (!std::isfinite(value)) {
        platform::Log::Errorf("prefs", "PrefsFloat \"{}\": refused non-finite value {}; keeping {}",
                              _key, value, _valueCached);
        return;
    }
    const float old = _valueCached;
    _valueCached = value;
    if (old == value) return;
    PrefsStore::Instance().SetFloat(_key, value);
    FlushAfterChange();
    OnChanged.Raise(value);
}

// An overflowing sum is refused by SetValue, so 3e38 + 1e38 stays at 3e38. An amount lost to
// rounding changes nothing: 16777216 + 1 is still 16777216 in a float, so nothing is written or
// raised.
void PrefsFloat::Add(float amount) {
    SetValue(_valueCached + amount);
}

} // namespace Modules::Saves
