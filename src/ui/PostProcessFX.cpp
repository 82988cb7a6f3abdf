// PostProcessFX: material properties once per frame. The renderer keeps its own depth buffer,
// so no depth texture needs asking for.
#include "ui/PostProcessFX.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/post_process.h"

#include <algorithm>
#include <cmath>

// Writes the grading values to the material and makes it the active post-process, in that order,
// so the values are set before the material is made active. Update rewrites them every frame,
// which lets changes to the public fields show up without further calls.
void PostProcessFX::OnEnable() {
    if (_material == nullptr) {
        platform::Log::Warningf("PostProcessFX", "{}: no material; effect disabled",
                                gameObject().name());
        SetEnabled(false);
        return;
    }
    Apply();
    platform::PostProcess::SetActive(_material);
}

void PostProcessFX::Update() {
    if (_material == nullptr) {
        SetEnabled(false);
        return;
    }
    Apply();
}

void PostProcessFX::Apply() {
    // NaN is caught separately because its comparisons are all false and clamping would let it
    // through; it becomes 1. A value of 1.4 also becomes 1.
    _saturation = std::isnan(_saturation) ? 1.0f : std::clamp(_saturation, 0.0f, 1.0f);
    _material->SetColor("_Color", _color);
    _material->SetColor("_PillowColor", _pillowColor);
    _material->SetFloat("_Saturation", _saturation);
    _material->SetPillow("_PillowTexture", _pillowInner, _pillowOuter);
}

void PostProcessFX::OnDisable() {
    // Cleared only while this material is still the active one, so an effect that took over since
    // is left running.
    if (_material != nullptr && platform::PostProcess::Active() == _material)
        platform::PostProcess::SetActive(nullptr);
}
