// Reading the input tuning asset.
#include "platform/ui/input_settings.h"

#include "platform/assets.h"
#include "platform/log.h"

namespace platform::ui {

// Supplies the drag threshold, validated here and cached by Current until the asset library's
// generation changes. When the asset is missing or raises a ContentError, Current returns the
// built-in defaults.
void ReadContent(const ContentReader& r, InputSettings& s) {
    r.ExpectObject();
    r.Optional("dragThreshold", s.dragThreshold);
    // Written as a negated comparison so that NaN is rejected too.
    if (!(s.dragThreshold >= 0.0f)) r.Child("dragThreshold").Expected("non-negative number");
    r.Done();
}

const InputSettings& InputSettings::Current() {
    static InputSettings fallback;
    static std::shared_ptr<const InputSettings> loaded;
    static unsigned generation = ~0u;
    if (generation != Assets::Generation()) {
        // Recorded before loading, so a missing or faulty asset is tried once per generation and
        // not on every call.
        generation = Assets::Generation();
        loaded.reset();
        try {
            if (Assets::Library().Exists("platform/input"))
                loaded = Assets::Load<InputSettings>("platform/input");
            else
                Log::Warning("ui", "content platform/input.json missing; drag threshold 10 px");
        } catch (const ContentError&) {
            // Already logged with file and field by the asset library.
        }
    }
    // Do not keep this reference: a later call may release the loaded settings.
    return loaded ? *loaded : fallback;
}

} // namespace platform::ui
