// The vibration rule.
#include "ui/VibrationConfig.h"

#include "core/Saves.h"
#include "platform/device.h"
#include "platform/time.h"

#include <fmt/format.h>

namespace Quavelo {

void VibrationConfig::Vibrate() {
    using Modules::Saves::Saves;
    if (Saves::VibrationSetting().Value() <= 0) return;
    if (Saves::VibrationNotAvailable().Value() > 0) return;
    float now = platform::Time::time();
    if (now < allowVibroTime) return;
    allowVibroTime = now + vibrationDelayAndroid;
    char pattern[16];
    // An int takes at most 11 characters, sign included, so 16 is enough. format_to_n reports the
    // untruncated length, which here equals what was written; no terminator is added, hence the
    // explicit size.
    auto out = fmt::format_to_n(pattern, sizeof(pattern), "{}", vibroTypeAndroid);
    platform::Haptics::Play(std::string_view(pattern, out.size));
}

void ReadContent(const platform::ContentReader& r, VibrationConfig& c) {
    r.ExpectObject();
    r.Optional("vibroTypeIos", c.vibroTypeIos);
    r.Optional("vibroTypeAndroid", c.vibroTypeAndroid);
    r.Optional("vibrationDelayIos", c.vibrationDelayIos);
    r.Optional("vibrationDelayAndroid", c.vibrationDelayAndroid);
    r.Done();
}

} // namespace Quavelo
