// The booster development buttons.
#include "boosters/hud/ProposeBoosterButton.h"

#include "boosters/ContinentBoosterProposal.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "platform/object.h"
#include "ui/UI.h"

namespace Booster {

// Handles clicks on two development buttons: one forces a proposal of its configured kind, doing
// nothing without a current continent or proposal component, and the other takes the UI one step
// back.
void ProposeBoosterButton::OnClick() {
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    if (continent == nullptr) return;
    if (auto* proposal = continent->gameObject().GetComponent<ContinentBoosterProposal>())
        proposal->ForceProposal(_type);
}

void ShowBoosterPopupDebugButton::OnClick() {
    (void)_boosterId;
    if (auto* ui = Modules::UI::UI::Instance()) ui->Back();
}

} // namespace Booster
