// The privacy-consent view shown at first start: `Show` switches its `_privacy` object on, and
// `Accept` (the view's accept button) records consent in the "PrivacyPolicy" preference.
#pragma once

#include "core/IPrivacyConsentView.h"
#include "platform/component.h"
#include "platform/handle.h"

class PrivacyPolicyComponent : public platform::Component, public IPrivacyConsentView {
public:
    void Show() override;
    void Accept();

    // The view's root; switched on by Show.
    platform::Ref<platform::GameObject> _privacy;
};
