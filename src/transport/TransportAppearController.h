// Small animator hooks of vehicles: the appear trigger fired when a vehicle joins its passage,
// and the upgrade animator's trigger name (kept for templates; nothing fires it).
#pragma once

#include "platform/component.h"
#include "transport/TransportContracts.h"

#include <string>

namespace platform {
class Animator;
}

class TransportAppearController : public platform::Component, public ITransportComponent {
public:
    void Initialize() override;
    void Deinitialize() override {}

    platform::Animator* _appearAnimator = nullptr;
    std::string _appearTriggerName = "Appear";
    std::string _availableOnStartBoolName;
};

class FerryUpgradeAnimator : public platform::Component {
public:
    std::string _upgradeTriggerName = "Upgrade";
    platform::Animator* _animator = nullptr;
};
