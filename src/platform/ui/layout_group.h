// Horizontal or vertical layout group: lines up the active children from the top left with a
// spacing and padding, and optionally sizes itself to fit them along its axis.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace platform::ui {

class LayoutGroup : public Component {
public:
    enum class Axis : unsigned char { Horizontal, Vertical };

    Axis axis = Axis::Vertical;
    float spacing = 0.0f;
    // left, right, top, bottom, in canvas units.
    Vector4 padding{0.0f};
    bool fitToContent = false;

    // Places the children now; also done every LateUpdate.
    void Rebuild();
    void LateUpdate() override { Rebuild(); }
};

} // namespace platform::ui
