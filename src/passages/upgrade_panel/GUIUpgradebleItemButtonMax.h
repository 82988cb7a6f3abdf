// The face of an object at (or, from an older save, above) its level cap.
#pragma once

#include "passages/upgrade_panel/GUIUpgradebleItemButtonBase.h"

class GUIUpgradebleItemButtonMax : public GUIUpgradebleItemButtonBase {
public:
    void Initialize(IUpgradebleController* controller) override;

    UiAnimator* _bounceAnimator = nullptr;

protected:
    void OnClick() override {}
    bool WantsMoney() const override { return false; }
};
