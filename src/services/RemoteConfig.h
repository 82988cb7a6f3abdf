// Reads the remote "UpgrAdsBtn" value (how many upgrade buttons offer a video) on every
// remote-configuration update and stores it when it is a whole number.
#pragma once

#include "platform/component.h"

namespace Quavelo {

class RemoteConfig : public platform::Component {
public:
    static constexpr const char* KEY = "UpgrAdsBtn";

    void OnRemoteConfigUpdated();

    void Start() override;
    void OnDestroy() override;
};

} // namespace Quavelo
