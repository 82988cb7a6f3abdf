// The settings popup: closing destroys the popup, the privacy button opens the policy page, and
// the debug panel is offered only in development runs.
#pragma once

#include "ui/ClickListener.h"

#include <string>

namespace Quavelo {

class SettingsPanel : public platform::Component {
public:
    // Development runs (--dev) offer the debug panel from the settings popup.
    static void SetDevMode(bool on);
    static bool IsDevMode();

    SettingsPanel() = default;
    SettingsPanel(std::string androidPrivacyPolicyUrl, platform::GameObject* debugEntry)
        : _androidPrivacyPolicyUrl(std::move(androidPrivacyPolicyUrl)), _debugEntry(debugEntry) {}

    void Close();
    void OpenPrivacyPolicy();

    void OnEnable() override;

    std::string _iOSPrivacyPolicyUrl;
    std::string _androidPrivacyPolicyUrl;

private:
    platform::GameObject* _debugEntry = nullptr;
};

// The close and privacy buttons of the popup: they act on the SettingsPanel above them.
class SettingsCloseButton : public Modules::UI::ClickListener {
protected:
    void OnClick() override;
};
class PrivacyPolicyButton : public Modules::UI::ClickListener {
protected:
    void OnClick() override;
};

} // namespace Quavelo

// SettingsButton: the gear of the HUD; opens the settings popup as a single panel.
class SettingsButton : public Modules::UI::ClickListener {
protected:
    void OnClick() override;
};
