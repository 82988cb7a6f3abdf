// SpriteMask: a rectangle lying flat on its object's XZ plane that sprite renderers set to
// VisibleInsideMask or VisibleOutsideMask are cut against. It draws nothing itself.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

#include <span>

namespace platform {

class SpriteMask : public Component {
public:
    // World units before the object's scale, along local x and z, centred on the object.
    Vector2 size{1.0f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;

    // Enabled masks in enable order.
    static std::span<SpriteMask* const> All();
};

} // namespace platform
