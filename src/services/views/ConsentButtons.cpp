// Consent view buttons.
#include "services/views/ConsentButtons.h"

#include "platform/app.h"
#include "services/PrivacyPolicyComponent.h"

namespace DefaultTemplate {

void AcceptPrivacyPolicyButton::OnClick() {
    // The button hides nothing: the loading sequence moves on and unloads the view's scene.
    PrivacyPolicyComponent::RecordConsent();
}

void OpenPrivacyPolicyButton::OnClick() {
    platform::Application::OpenURL(_url());
}

} // namespace DefaultTemplate
