// Crew buy face roots.
#include "passages/upgrade_panel/GUIUpgradebleItemButtonBuyCrew.h"

#include "passages/CrewMemberDataController.h"
#include "platform/object.h"
#include "platform/ui/text.h"

namespace {
// Fills the profit labels from the crew settings while the base Initialize runs, then swaps the
// two roots on each affordability check.
void Show(platform::GameObject* o, bool on) {
    if (o != nullptr && o->activeSelf() != on) o->SetActive(on);
}
} // namespace

void GUIUpgradebleItemButtonBuyCrew::InitializeVariant() {
    const auto* crew = dynamic_cast<const CrewMemberDataController*>(Upgradeble());
    // Bind has already stored the controller here; one of another kind leaves the labels
    // untouched.
    if (crew == nullptr) return;
    const std::string text = crew->Settings.GetProfitDescription(crew->CurrentLevel());
    for (platform::ui::Text* label : _profitLabels)
        if (label != nullptr) label->SetText(text);
}

void GUIUpgradebleItemButtonBuyCrew::OnAvailabilityChanged(bool enabled) {
    // Opposite flags keep the two roots from showing together.
    Show(_activeRoot, enabled);
    Show(_inactiveRoot, !enabled);
}
