// Start-up rule of the game scene: on the very first launch vibration starts switched off.
#pragma once

#include "platform/component.h"

namespace Quavelo {

class Initialize : public platform::Component {
public:
    void Awake() override;
};

} // namespace Quavelo
