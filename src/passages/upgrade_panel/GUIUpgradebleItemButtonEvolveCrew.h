// The crew member's evolve face: profit labels for the current level; the evolve keeps the crew
// screen open and leaves the evolve coefficient alone.
#pragma once

#include "passages/upgrade_panel/GUIUpgradebleItemButtonEvolve.h"

#include <vector>

class GUIUpgradebleItemButtonEvolveCrew : public GUIUpgradebleItemButtonEvolve {
public:
    std::vector<platform::ui::Text*> _profitLabels;

protected:
    void InitializeVariant(IUpgradebleController& controller) override;
    Purchases::ItemFace Face() const override;
    void BeforeLevel() override {}
};
