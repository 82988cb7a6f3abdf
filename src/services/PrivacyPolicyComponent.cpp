// Consent view stand-in.
#include "services/PrivacyPolicyComponent.h"

#include "core/Saves.h"
#include "platform/log.h"
#include "platform/object.h"

// Switches the consent view on and, once accepted, off again. Acceptance is recorded even if the
// view object is gone; only `Show` logs its absence.
void PrivacyPolicyComponent::Show() {
    if (platform::GameObject* view = _privacy.Get()) {
        view->SetActive(true);
    } else {
        platform::Log::Error("privacy", "consent view has no _privacy object to show");
    }
}

void PrivacyPolicyComponent::Accept() {
    Modules::Saves::Saves::PrivacyPolicy().SetValue(1);
    if (platform::GameObject* view = _privacy.Get()) view->SetActive(false);
}
