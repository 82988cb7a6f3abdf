// How long a continent waits between passage events: one entry per continent id, read from the
// asset "Events/EventTimeSettings" beside the booster settings.
#pragma once

#include "platform/content_json.h"

#include <string>
#include <string_view>
#include <vector>

struct EventTimeSettings {
    std::string ContinentId;
    float MinTriggerTime = 30.0f;
    float MaxTriggerTine = 90.0f;
};

class EventTimeSettingsAsset {
public:
    static constexpr std::string_view RESOURCE_PATH = "Events/EventTimeSettings";

    // The first entry of that continent, or null.
    const EventTimeSettings* Find(std::string_view continentId) const;
    const std::vector<EventTimeSettings>& Entries() const { return _eventTimeSettings; }

    std::vector<EventTimeSettings> _eventTimeSettings;

    // The current content folder's asset, reloaded when the folder changes; null (logged once
    // per folder) when the folder has none.
    static const EventTimeSettingsAsset* Current();
    // Used instead of the content folder's (tests); null restores the default.
    static void Override(const EventTimeSettingsAsset* asset);
};

void ReadContent(const platform::ContentReader& r, EventTimeSettings& out);
void ReadContent(const platform::ContentReader& r, EventTimeSettingsAsset& out);
