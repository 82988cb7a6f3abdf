// Reading, write-through and saturating Add of integer preferences.
#include "core/PrefsInt.h"

#include <limits>

#include "core/PrefsWriteThrough.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace Modules::Saves {

using platform::PrefsStore;

PrefsInt::PrefsInt(std::string key) : _key(std::move(key)) {
    if (HoldsEntryOf(_key, PrefsStore::EntryType::Int, "PrefsInt")) {
        // Fills the cache directly rather than through SetValue, so loading causes no write, flush
        // or event.
        _valueCached = PrefsStore::Instance().GetInt(_key);
    }
}

PrefsInt::PrefsInt(std::string key, std::int32_t valueIfNone) : _key(std::move(key)) {
    // A stored 5 differs from the initial cached 0, so the setter writes it back; a stored 0 stops
    // at the equality test.
    SetValue(HoldsEntryOf(_key, PrefsStore::EntryType::Int, "PrefsInt")
                 ? PrefsStore::Instance().GetInt(_key)
                 : valueIfNone);
}

void PrefsInt::SetValue(std::int32_t value) {
    const std::int32_t old = _valueCached;
    _valueCached = value;
    if (old == value) return;
    PrefsStore::Instance().SetInt(_key, value);
    FlushAfterChange();
    // Raised last, when cache and store both hold the new value, so a listener may read either.
    OnChanged.Raise(value);
}

void PrefsInt::Add(std::int32_t amount) {
    constexpr std::int64_t LO = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t HI = std::numeric_limits<std::int32_t>::max();
    // Widened first because overflow in 32-bit signed arithmetic is undefined: 2147483647 + 1
    // becomes 2147483648 here and is then clamped to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(_valueCached) + amount;
    if (sum < LO || sum > HI) {
        platform::Log::Errorf("prefs", "PrefsInt \"{}\": {} + {} leaves the int range; kept at {}",
                              _key, _valueCached, amount, sum < LO ? LO : HI);
    }
    // At the limit already, the clamped sum equals the cache, so SetValue returns without a write
    // or event.
    SetValue(static_cast<std::int32_t>(sum < LO ? LO : (sum > HI ? HI : sum)));
}

} // namespace Modules::Saves
