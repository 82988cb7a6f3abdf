// The spot of a passage where the crowd waits, with its cashier marker. The marker shows from
// the start, built or not depending on whether the point is active at start; disabling the
// point hides it for good.
#pragma once

#include "platform/component.h"

namespace platform {
class GameObject;
}

class ActivePassageComponent;
class CrowdController;

class WaitingPoint : public platform::Component {
public:
    void Awake() override;
    void OnDisable() override;

    bool IsActiveAtStart() const { return _isActiveAtStart; }
    bool IsCashierShown() const { return _isCashierShown; }
    // The marker's "built" look: the opposite of being active at start.
    bool IsCashierBuild() const { return _isCashierBuild; }
    ActivePassageComponent* Passage() const { return _passage; }

    platform::GameObject* _cashierObject = nullptr;
    platform::GameObject* _upgradeIncomeObject = nullptr;
    CrowdController* _crowdController = nullptr;
    bool _isActiveAtStart = true;

private:
    void ShowCashier(bool isBuild);
    void HideCashier();

    ActivePassageComponent* _passage = nullptr;
    bool _isCashierShown = false;
    bool _isCashierBuild = false;
};
