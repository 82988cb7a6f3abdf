// Crew buy face roots.
#include "passages/upgrade_panel/GUIUpgradebleItemButtonBuyCrew.h"

#include "platform/object.h"

namespace {
void Show(platform::GameObject* o, bool on) {
    if (o != nullptr && o->activeSelf() != on) o->SetActive(on);
}
} // namespace

void GUIUpgradebleItemButtonBuyCrew::OnAvailabilityChanged(bool enabled) {
    Show(_activeRoot, enabled);
    Show(_inactiveRoot, !enabled);
}
