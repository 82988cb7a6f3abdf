// BackToPreviousPanel click.
#include "ui/BackToPreviousPanel.h"

#include "ui/UI.h"

namespace DefaultTemplate {

// Forwards the click to the UI's history, or does nothing without a UI.
void BackToPreviousPanel::OnClick() {
    if (auto* ui = Modules::UI::UI::Instance()) ui->Back();
}

} // namespace DefaultTemplate
