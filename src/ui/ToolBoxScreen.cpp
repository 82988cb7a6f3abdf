// The tool box's buttons.
#include "ui/ToolBoxScreen.h"

#include "platform/ui/button.h"
#include "ui/UI.h"

// Stores the reward through WholeReward and wires the two buttons while the screen is enabled. The
// _listening flag pairs each attachment with one removal, so a repeated OnEnable adds no second
// handler.
ToolBoxScreen::ToolBoxScreen(Parts parts)
    : Modules::UI::GUIScreen(Modules::UI::ToInt(Modules::UI::PanelIds::ToolBox)), _parts(parts) {}

void ToolBoxScreen::Initialize(double reward) {
    _rewardValue = WholeReward(reward, "ToolBoxScreen");
}

void ToolBoxScreen::OnEnable() {
    if (_listening) return;
    if (_parts.claimButton != nullptr)
        _parts.claimButton->onClick.Add(this, "claim", [this] { OnClaimClicked(); });
    if (_parts.closeButton != nullptr)
        _parts.closeButton->onClick.Add(this, "close", [this] { OnCloseClicked(); });
    _listening = true;
}

void ToolBoxScreen::OnDisable() {
    if (!_listening) return;
    if (_parts.claimButton != nullptr) _parts.claimButton->onClick.Remove(this, "claim");
    if (_parts.closeButton != nullptr) _parts.closeButton->onClick.Remove(this, "close");
    _listening = false;
}

void ToolBoxScreen::OnCloseClicked() {
    // Listeners hear of the close before the main panel starts to open and this screen to hide.
    OnHide.Raise(false);
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->Open(Modules::UI::PanelIds::Main);
}
