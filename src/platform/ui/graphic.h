// Graphic: the base of everything a canvas draws (images, text). It holds the colour and whether
// the node takes part in hit-testing (raycastTarget).
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace platform::ui {

class Graphic : public Component {
public:
    Color color{};
    bool raycastTarget = true;
    // A tint the owning Button applies on top of `color`.
    Color tint{};

    Color DrawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
};

} // namespace platform::ui
