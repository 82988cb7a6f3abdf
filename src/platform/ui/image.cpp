// Image fill clamping.
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

void Image::SetFillAmount(float amount) {
    _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

} // namespace platform::ui
