// Reading the event timers and finding the current folder's asset.
#include "events/EventTimeSettings.h"

#include "passages/PassagePriceSettings.h"
#include "platform/assets.h"
#include "platform/log.h"

#include <memory>

namespace {
// Supplies the event timers from an override or from a cached load of the content folder's asset.
// Current prefers the override, then compares the library's generation with the one last tried and
// loads again only when it differs. Loading runs the asset's ReadContent, which reads a list of
// entries that are each checked by the other overload.
const EventTimeSettingsAsset* gOverride = nullptr;
}

const EventTimeSettings* EventTimeSettingsAsset::Find(std::string_view continentId) const {
    for (const auto& entry : _eventTimeSettings)
        if (entry.ContinentId == continentId) return &entry;
    return nullptr;
}

const EventTimeSettingsAsset* EventTimeSettingsAsset::Current() {
    if (gOverride != nullptr) return gOverride;
    static std::shared_ptr<const EventTimeSettingsAsset> cached;
    static unsigned cachedGeneration = 0;
    static bool checked = false;
    const unsigned generation = platform::Assets::Generation();
    // The flag forces the first load whatever the generation number is. Both markers are set
    // before loading, so a failed attempt is neither repeated nor logged again until the
    // generation changes.
    if (!checked || cachedGeneration != generation) {
        checked = true;
        cachedGeneration = generation;
        // Releases the previous asset, so pointers got from Current or Find must not be kept
        // across a folder change.
        cached.reset();
        auto& library = platform::Assets::Library();
        if (library.Exists(RESOURCE_PATH)) {
            try {
                cached = library.Load<EventTimeSettingsAsset>(RESOURCE_PATH);
            } catch (const platform::ContentError& e) {
                platform::Log::Errorf("events", "{}; no passage events", e.what());
            }
        } else {
            platform::Log::Errorf("events", "{}: no event timers; no passage events",
                                  library.DisplayFile(RESOURCE_PATH));
        }
    }
    return cached.get();
}

// Stores the pointer without taking ownership; the asset must outlive its use as override.
void EventTimeSettingsAsset::Override(const EventTimeSettingsAsset* asset) {
    gOverride = asset;
}

void ReadContent(const platform::ContentReader& r, EventTimeSettings& out) {
    r.ExpectObject();
    r.Field("continentId", out.ContinentId);
    r.Field("minTriggerTime", out.MinTriggerTime);
    r.Field("maxTriggerTine", out.MaxTriggerTine);
    using ContentRules::Require;
    // A zero interval would start an event every frame the main screen shows.
    Require(r, "minTriggerTime", out.MinTriggerTime > 0, "number > 0");
    // Equal times are allowed and give a fixed wait.
    Require(r, "maxTriggerTine", out.MaxTriggerTine >= out.MinTriggerTime,
            "number >= minTriggerTime");
    r.Done();
}

void ReadContent(const platform::ContentReader& r, EventTimeSettingsAsset& out) {
    r.ExpectObject();
    r.Field("eventTimeSettings", out._eventTimeSettings);
    r.Done();
}
