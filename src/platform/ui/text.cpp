// Shrink-to-fit sizing of labels.
#include "platform/ui/text.h"

#include <algorithm>

namespace platform::ui {

// Shrinks the font in proportion to the overflow: size 40 needing 200 units in a width of 100
// becomes 20, and a shrunk size stops at 8.
float Text::EffectiveFontSize(float width) const {
    if (!shrinkToFit || _text.empty()) return fontSize;
    float needed = MeasureWidth(fontSize);
    if (needed <= width) return fontSize;
    return std::max(MIN_FONT_SIZE, fontSize * std::max(0.0f, width) / needed);
}

} // namespace platform::ui
