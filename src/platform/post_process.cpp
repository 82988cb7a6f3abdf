// Post-process material properties and the active material.
#include "platform/post_process.h"

#include "platform/log.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Keeps the values a full-screen colour pass reads, set through property names, and a pointer to
// the material in use. Out-of-range numbers are corrected as they are stored. The pointer is not
// owned.
const PostProcessMaterial* gActive = nullptr;
}

void PostProcessMaterial::SetColor(std::string_view name, Color value) {
    if (name == "_Color") {
        color = value;
    } else if (name == "_PillowColor") {
        pillowColor = value;
    } else {
        Log::Warningf("postfx", "no colour property {}", name);
    }
}

void PostProcessMaterial::SetFloat(std::string_view name, float value) {
    if (name == "_Saturation") {
        // NaN is caught first because clamp would pass it through.
        saturation = std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, 1.0f);
    } else {
        Log::Warningf("postfx", "no float property {}", name);
    }
}

void PostProcessMaterial::SetPillow(std::string_view name, float inner, float outer) {
    if (name != "_PillowTexture") {
        Log::Warningf("postfx", "no texture property {}", name);
        return;
    }
    pillowInner = std::max(0.0f, inner);
    // The gap keeps outer above inner: inner 0.5 with outer 0.2 stores 0.501.
    pillowOuter = std::max(pillowInner + 0.001f, outer);
}

void PostProcess::SetActive(const PostProcessMaterial* material) {
    gActive = material;
}

const PostProcessMaterial* PostProcess::Active() {
    return gActive;
}

} // namespace platform
