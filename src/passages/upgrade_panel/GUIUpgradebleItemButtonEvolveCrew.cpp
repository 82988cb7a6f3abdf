// Crew evolve face.
#include "passages/upgrade_panel/GUIUpgradebleItemButtonEvolveCrew.h"

#include "economy/Purchases.h"
#include "passages/CrewMemberDataController.h"
#include "platform/ui/text.h"

// Puts the profit description for the crew member's current level on each label that is set, and
// names the crew face as the one the step is bought through. Any other controller type leaves the
// labels untouched.
void GUIUpgradebleItemButtonEvolveCrew::InitializeVariant(IUpgradebleController& controller) {
    const auto* crew = dynamic_cast<const CrewMemberDataController*>(&controller);
    if (crew == nullptr) return;
    const std::string text = crew->Settings.GetProfitDescription(crew->CurrentLevel());
    for (platform::ui::Text* label : _profitLabels)
        if (label != nullptr) label->SetText(text);
}

Purchases::ItemFace GUIUpgradebleItemButtonEvolveCrew::Face() const {
    return Purchases::ItemFace::EvolveCrew;
}
