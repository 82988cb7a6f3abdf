// Image: a sprite drawn in its rectangle with a colour, optionally nine-sliced or filled
// (horizontal, vertical or radial over 360°). The fill amount is kept within 0..1.
#pragma once

#include "platform/ui/graphic.h"

#include <string>

namespace platform::ui {

class Image : public Graphic {
public:
    enum class Type : unsigned char { Simple, Sliced, Filled };
    enum class FillMethod : unsigned char { Horizontal, Vertical, Radial360 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;

    float fillAmount() const { return _fillAmount; }
    // NaN reads as 0.
    void SetFillAmount(float amount);

private:
    float _fillAmount = 1.0f;
};

} // namespace platform::ui
