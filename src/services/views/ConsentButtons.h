// The consent view's two buttons: Accept records consent; "Privacy Policy" opens the page in
// the system browser.
#pragma once

#include "ui/ClickListener.h"

#include <string>

namespace DefaultTemplate {

class AcceptPrivacyPolicyButton : public Modules::UI::ClickListener {
public:
    // Public so a test or the run's own answer goes through the very code a tap runs.
    void OnClick() override;
};

class OpenPrivacyPolicyButton : public Modules::UI::ClickListener {
public:
    std::string _urlAndroid;
    std::string _urlIos;
    const std::string& _url() const { return _urlAndroid; }

    void OnClick() override;
};

} // namespace DefaultTemplate
