// The scene's colour grade: each frame it clamps its saturation to 0..1 and sets its tint,
// pillow colour, saturation and vignette on its material, which the renderer draws as the last
// pass over the scene while this component is enabled. Without a material it disables itself.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace platform {
class PostProcessMaterial;
}

class PostProcessFX : public platform::Component {
public:
    explicit PostProcessFX(platform::PostProcessMaterial* material) : _material(material) {}

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    platform::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color _pillowColor{0.0f, 0.0f, 0.0f, 0.35f};
    float _saturation = 1.0f;
    // The vignette standing in for the pillow texture.
    float _pillowInner = 0.55f;
    float _pillowOuter = 1.1f;

private:
    void Apply();

    platform::PostProcessMaterial* _material;
};
