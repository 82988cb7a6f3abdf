// The optional final full-screen colour pass over the 3D scene (the HUD is drawn after it): a
// tint, a saturation and a vignette in a "pillow" colour. Properties are set by name, as the
// game's effect component sets them on its material; the renderer reads the active material.
#pragma once

#include "platform/math.h"

#include <string_view>

namespace platform {

class PostProcessMaterial {
public:
    // "_Color" (multiplies the scene) and "_PillowColor" (the vignette; alpha is its strength).
    // Unknown names are logged and ignored.
    void SetColor(std::string_view name, Color value);
    // "_Saturation": 0 grey .. 1 unchanged, kept within 0..1.
    void SetFloat(std::string_view name, float value);
    // "_PillowTexture": the vignette drawn procedurally instead of a texture; its shape from
    // `inner` (no darkening inside) to `outer` (full pillow colour), as a share of the half
    // diagonal.
    void SetPillow(std::string_view name, float inner, float outer);

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color pillowColor{0.0f, 0.0f, 0.0f, 0.0f};
    float saturation = 1.0f;
    float pillowInner = 0.55f;
    float pillowOuter = 1.1f;
};

class PostProcess {
public:
    // The material drawn at the end of the scene; null draws none. The pointer must stay valid
    // until replaced.
    static void SetActive(const PostProcessMaterial* material);
    static const PostProcessMaterial* Active();
};

} // namespace platform
