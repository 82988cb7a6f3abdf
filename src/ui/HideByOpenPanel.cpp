// HideByOpenPanel behaviour.
#include "ui/HideByOpenPanel.h"

#include "platform/object.h"
#include "ui/UI.h"

namespace Modules::UI {

// Keeps the target's active state in step with the UI's current panel. Enabling subscribes and
// then applies the current panel at once, so the target need not wait for the next change.
void HideByOpenPanel::OnEnable() {
    UI* ui = UI::Instance();
    if (ui == nullptr) return;
    // Removing first prevents a double subscription when enabling repeats.
    ui->OnPanelChanged.Remove(this, &HideByOpenPanel::OnPanelChanged);
    ui->OnPanelChanged.Add(this, &HideByOpenPanel::OnPanelChanged);
    OnPanelChanged(ui->CurrentPanelId());
}

void HideByOpenPanel::OnDisable() {
    if (UI* ui = UI::Instance()) ui->OnPanelChanged.Remove(this, &HideByOpenPanel::OnPanelChanged);
}

void HideByOpenPanel::OnPanelChanged(const int& id) {
    if (auto* target = _targetObject.Get()) target->SetActive(id == ToInt(PanelIds::Main));
}

} // namespace Modules::UI
