// Text: a label with alignment, an optional shrink-to-fit and an optional outline. Layout uses a
// fixed advance per glyph so it works without a font; the renderer measures with real glyphs.
#pragma once

#include "platform/ui/graphic.h"

#include <string>
#include <string_view>

namespace platform::ui {

class Text : public Graphic {
public:
    enum class Alignment : unsigned char { Left, Center, Right };
    // Average glyph advance as a share of the font size, for headless measuring.
    static constexpr float ADVANCE = 0.55f;
    static constexpr float MIN_FONT_SIZE = 8.0f;

    Text() { _text.reserve(64); }

    const std::string& text() const { return _text; }
    // Reuses the buffer: no allocation while the text fits its capacity.
    void SetText(std::string_view text) { _text.assign(text.data(), text.size()); }

    float fontSize = 40.0f;
    bool bold = false;
    Alignment alignment = Alignment::Center;
    bool shrinkToFit = false;
    bool outline = false;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.6f};

    // Width of the text at `size`, in canvas units.
    float MeasureWidth(float size) const {
        return size * ADVANCE * static_cast<float>(_text.size());
    }
    // The size the label is drawn with inside a box `width` canvas units wide.
    float EffectiveFontSize(float width) const;

private:
    std::string _text;
};

} // namespace platform::ui
