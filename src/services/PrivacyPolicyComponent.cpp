// The consent view and the run's consent mode.
#include "services/PrivacyPolicyComponent.h"

#include "core/Saves.h"
#include "platform/log.h"
#include "platform/object.h"

namespace {
// Shows the consent view and watches for its answer. Show arms Update, which each frame looks for
// stored consent, and failing that answers by itself or marks the run as waiting, depending on the
// mode. Mode and waiting flag are shared by the whole process, so the static calls work without an
// instance.
constexpr const char* TAG = "consent";
PrivacyPolicyComponent::ConsentMode gMode = PrivacyPolicyComponent::ConsentMode::Accept;
bool gWaiting = false;
} // namespace

void PrivacyPolicyComponent::SetConsentMode(ConsentMode mode) {
    gMode = mode;
}

PrivacyPolicyComponent::ConsentMode PrivacyPolicyComponent::GetConsentMode() {
    return gMode;
}

bool PrivacyPolicyComponent::IsWaiting() {
    return gWaiting;
}

void PrivacyPolicyComponent::RecordConsent(bool automatic) {
    Modules::Saves::Saves::PrivacyPolicy().SetValue(1);
    gWaiting = false;
    platform::Log::Info(TAG, automatic ? "accepted (auto)" : "accepted");
}

void PrivacyPolicyComponent::Show() {
    if (platform::GameObject* view = _privacy.Get()) {
        view->SetActive(true);
        _shown = true;
    } else {
        platform::Log::Error("privacy", "consent view has no _privacy object to show");
    }
}

void PrivacyPolicyComponent::Accept() {
    RecordConsent();
    if (platform::GameObject* view = _privacy.Get()) view->SetActive(false);
}

void PrivacyPolicyComponent::Update() {
    if (!_shown || _answered) return;
    // Catches consent recorded elsewhere, such as by a button calling RecordConsent, and ends the
    // polling.
    if (Modules::Saves::Saves::PrivacyPolicy().Value() == 1) {
        _answered = true;
        gWaiting = false;
        return;
    }
    switch (gMode) {
    case ConsentMode::Accept:
        _answered = true;
        RecordConsent(true);
        break;
    case ConsentMode::Ask:
    case ConsentMode::Decline:
        // Update runs every frame; the flag keeps this message to one line per wait.
        if (!gWaiting) {
            gWaiting = true;
            platform::Log::Info(TAG, "waiting for the player (PrivacyPolicy=0)");
        }
        break;
    }
}

void PrivacyPolicyComponent::OnDestroy() {
    // The flag outlives the component, so a destroyed view must not leave the run marked as
    // waiting.
    gWaiting = false;
}
