// Settings popup actions.
#include "ui/SettingsPanel.h"

#include "platform/app.h"
#include "platform/log.h"
#include "platform/object.h"
#include "ui/UI.h"

namespace Quavelo {
namespace {
// Runs the settings popup and the buttons that open, close and use it. The buttons inside look up
// their panel at click time, and this flag is shared by all panels.
bool gDevMode = false;

// The search starts at the component's own object and climbs to the root; when it returns null the
// click does nothing.
SettingsPanel* PanelAbove(platform::Component& c) {
    for (platform::Transform* t = &c.transform(); t != nullptr; t = t->parent())
        if (auto* p = t->gameObject().GetComponent<SettingsPanel>()) return p;
    return nullptr;
}
} // namespace

void SettingsPanel::SetDevMode(bool on) {
    gDevMode = on;
}
bool SettingsPanel::IsDevMode() {
    return gDevMode;
}

void SettingsPanel::OnEnable() {
    // The flag is read only here, so a later SetDevMode shows up at the next enable.
    if (_debugEntry != nullptr) _debugEntry->SetActive(gDevMode);
}

void SettingsPanel::Close() {
    platform::GameObject::Destroy(&gameObject());
}

void SettingsPanel::OpenPrivacyPolicy() {
    if (_androidPrivacyPolicyUrl.empty()) {
        platform::Log::Warning("SettingsPanel", "privacy policy URL is empty; nothing opened");
        return;
    }
    platform::Application::OpenURL(_androidPrivacyPolicyUrl);
}

void SettingsCloseButton::OnClick() {
    if (auto* p = PanelAbove(*this)) p->Close();
}

void PrivacyPolicyButton::OnClick() {
    if (auto* p = PanelAbove(*this)) p->OpenPrivacyPolicy();
}

} // namespace Quavelo

void SettingsButton::OnClick() {
    if (auto* ui = Modules::UI::UI::Instance())
        ui->CreateSinglePanel(Modules::UI::PanelIds::Settings);
}
