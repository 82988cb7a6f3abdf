// VibrationConfig: the tap-feedback settings and the rule that decides whether a tap vibrates
// (the player's setting, the device flag, and a minimum spacing in game time).
#pragma once

#include "platform/content_json.h"

namespace Quavelo {

class VibrationConfig {
public:
    int vibroTypeIos = 0;
    int vibroTypeAndroid = 0;
    float vibrationDelayIos = 0.1f;
    float vibrationDelayAndroid = 0.1f;
    // Game time before which no vibration plays; changed at run time, never stored.
    float allowVibroTime = 0.0f;

    void Vibrate();
};

void ReadContent(const platform::ContentReader& r, VibrationConfig& c);

} // namespace Quavelo
