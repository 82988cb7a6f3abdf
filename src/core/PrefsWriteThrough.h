// What every preference wrapper shares: the write-through flush after a change (held back
// while a batch is open, so creating all of Saves flushes once), and the check that the entry
// under a wrapper's key has the wrapper's type.
#pragma once

#include <string_view>

#include "platform/prefs.h"

namespace Modules::Saves {

// Flushes the process-wide store now, or at the end of the open batch. A failure is logged
// by the store and the change stays pending for the next flush.
void FlushAfterChange();

// While any batch is alive, FlushAfterChange only marks a flush as due; the outermost batch
// flushes once when it closes.
class PrefsFlushBatch {
public:
    PrefsFlushBatch();
    ~PrefsFlushBatch();
    PrefsFlushBatch(const PrefsFlushBatch&) = delete;
    PrefsFlushBatch& operator=(const PrefsFlushBatch&) = delete;
};

// True when `key` holds an entry of `type`. An entry of another type counts as absent for the
// wrapper and is logged with the key, both types and the wrapper's class.
bool HoldsEntryOf(std::string_view key, platform::PrefsStore::EntryType type,
                  std::string_view wrapper);

} // namespace Modules::Saves
