// Batched write-through flushing and the type check shared by the preference wrappers.
#include "core/PrefsWriteThrough.h"

#include "platform/log.h"

namespace Modules::Saves {
namespace {

// Number of PrefsFlushBatch objects alive; a count rather than a flag so that batches can nest.
int gBatchDepth = 0;

// Each text carries its article to fit the warning in HoldsEntryOf, as in "the store holds a float
// entry, not an int".
const char* Name(platform::PrefsStore::EntryType type) {
    using T = platform::PrefsStore::EntryType;
    switch (type) {
    case T::None:
        return "no";
    case T::Int:
        return "an int";
    case T::Float:
        return "a float";
    case T::String:
        return "a string";
    case T::Unknown:
        return "an unknown";
    }
    return "?";
}

} // namespace

void FlushAfterChange() {
    // Nothing is recorded here: the outermost batch flushes on closing whether or not a change was
    // made.
    if (gBatchDepth > 0) return;
    (void)platform::PrefsStore::Instance().Flush();
}

PrefsFlushBatch::PrefsFlushBatch() {
    ++gBatchDepth;
}

PrefsFlushBatch::~PrefsFlushBatch() {
    // With two nested batches the inner one takes the depth from 2 to 1 and does not flush; the
    // outer one reaches 0 and does.
    if (--gBatchDepth == 0) (void)platform::PrefsStore::Instance().Flush();
}

bool HoldsEntryOf(std::string_view key, platform::PrefsStore::EntryType type,
                  std::string_view wrapper) {
    const auto held = platform::PrefsStore::Instance().TypeOf(key);
    if (held == type) return true;
    // An absent key is the normal first-run case, so it returns false without a warning.
    if (held != platform::PrefsStore::EntryType::None) {
        platform::Log::Warningf("prefs",
                                "{} \"{}\": the store holds {} entry, not {}; taken as absent",
                                wrapper, key, Name(held), Name(type));
    }
    return false;
}

} // namespace Modules::Saves
