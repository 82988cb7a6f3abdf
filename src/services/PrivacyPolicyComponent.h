// The privacy-consent view shown at first start: `Show` switches its `_privacy` object on, and
// `Accept` (the view's accept button) records consent in the "PrivacyPolicy" preference.
// The consent mode decides who answers the view: the player (Ask), nobody (Decline), or the
// run itself on the first frame the view shows (Accept: headless runs and harnesses).
#pragma once

#include "core/IPrivacyConsentView.h"
#include "platform/component.h"
#include "platform/handle.h"

class PrivacyPolicyComponent : public platform::Component, public IPrivacyConsentView {
public:
    enum class ConsentMode { Accept, Ask, Decline };
    static void SetConsentMode(ConsentMode mode);
    static ConsentMode GetConsentMode();
    // The view has been shown and waits for an answer (Ask and Decline runs).
    static bool IsWaiting();

    // What the accept button does: PrivacyPolicy = 1, stored at once.
    static void RecordConsent(bool automatic = false);

    void Show() override;
    void Accept();

    void Update() override;
    void OnDestroy() override;

    // The view's root; switched on by Show.
    platform::Ref<platform::GameObject> _privacy;

private:
    bool _shown = false;
    bool _answered = false;
};
