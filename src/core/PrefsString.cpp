// Reading and write-through of string preferences.
#include "core/PrefsString.h"

#include "core/PrefsWriteThrough.h"
#include "platform/prefs.h"

namespace Modules::Saves {

using platform::PrefsStore;

PrefsString::PrefsString(std::string key) : _key(std::move(key)) {
    if (HoldsEntryOf(_key, PrefsStore::EntryType::String, "PrefsString")) {
        _valueCached = PrefsStore::Instance().GetString(_key);
    }
}

PrefsString::PrefsString(std::string key, std::string valueIfNone) : _key(std::move(key)) {
    SetValue(HoldsEntryOf(_key, PrefsStore::EntryType::String, "PrefsString")
                 ? PrefsStore::Instance().GetString(_key)
                 : std::move(valueIfNone));
}

const std::string& PrefsString::Value() const {
    static const std::string EMPTY;
    return _valueCached ? *_valueCached : EMPTY;
}

void PrefsString::SetValue(std::string value) {
    if (_valueCached && *_valueCached == value) return;
    // A text the store refuses (not UTF-8) is logged there and not cached either.
    if (!PrefsStore::Instance().SetString(_key, value)) return;
    _valueCached = value;
    FlushAfterChange();
    OnChanged.Raise(*_valueCached);
}

} // namespace Modules::Saves
