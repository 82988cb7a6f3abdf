// GUIProgressBar: subscribes to its object's progress target while enabled.
#include "ui/GUIProgressBar.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

// Turns a provider's progress reports into a fill amount between 0 and 1. Enabling empties the
// bar, finds the target on the same object and subscribes under the key "bar"; each report then
// passes through Fill. Disabling removes the handler and forgets the target.
float GUIProgressBar::Fill(float current, float target) {
    // The negated comparison also catches a NaN target, which a plain "target <= 0" would let
    // through.
    if (!(target > 0.0f) || std::isnan(current)) return 0.0f;
    // 30 of 120 fills 0.25; 150 of 100 gives 1.5 and is cut to 1.
    return std::clamp(current / target, 0.0f, 1.0f);
}

void GUIProgressBar::OnEnable() {
    if (_fill != nullptr) _fill->SetFillAmount(0.0f);
    auto* provider = gameObject().GetComponent<IProgressTargetProvider>();
    _target = provider != nullptr ? provider->GetProgressTarget() : nullptr;
    if (_target == nullptr) {
        platform::Log::Warningf("GUIProgressBar", "{}: no progress target on the object",
                                gameObject().name());
        return;
    }
    _target->OnProgressChanged.Remove(this, "bar");
    _target->OnProgressChanged.Add(this, "bar", [this](float current, float target) {
        if (_fill != nullptr) _fill->SetFillAmount(Fill(current, target));
    });
}

void GUIProgressBar::OnDisable() {
    if (_target != nullptr) _target->OnProgressChanged.Remove(this, "bar");
    _target = nullptr;
}
