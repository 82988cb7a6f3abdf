// Input tuning read from content/platform/input.json (the drag threshold in device pixels).
// A missing or faulty file keeps the defaults and is logged.
#pragma once

namespace platform {
class ContentReader;
}

namespace platform::ui {

struct InputSettings {
    float dragThreshold = 10.0f;

    // Read once from the asset "platform/input".
    static const InputSettings& Current();
};

void ReadContent(const ContentReader& r, InputSettings& s);

} // namespace platform::ui
