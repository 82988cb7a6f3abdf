// WorldLabel: a line of text placed at its object's world position, sized in world units and
// always facing the camera (floating money labels). The renderer draws every enabled label
// after the scene, without depth test, back to front, in one draw from the glyph page.
#pragma once

#include "platform/component.h"
#include "platform/font_atlas.h"
#include "platform/math.h"

#include <array>
#include <span>
#include <string_view>

namespace platform {

class WorldLabel : public Component {
public:
    static constexpr std::size_t MAX_TEXT = 47;

    // Truncated to MAX_TEXT bytes (at a character boundary); never allocates.
    void SetText(std::string_view text);
    std::string_view text() const { return {_text.data(), _length}; }

    // Cap height of the glyphs in world units.
    float worldHeight = 0.8f;
    Color color{1.0f, 0.85f, 0.2f, 1.0f};
    Color outlineColor{0.1f, 0.1f, 0.15f, 0.85f};
    bool outline = true;
    FontStyle style = FontStyle::Bold;
    // World offset from the object's position (the label floats above its anchor).
    Vector3 offset{0.0f};

    void OnEnable() override;
    void OnDisable() override;

    static std::span<WorldLabel* const> All();

    // Where a run `width` wide and `height` high, centred on `anchor` (device pixels, y up),
    // starts so that it stays inside `safe` with `margin` to spare: a label whose anchor is on
    // the screen is slid in from an edge it would cross; one whose anchor is off the screen (a
    // label of another passage) stays where it is. Returns the run's bottom-left corner.
    static Vector2 FitOnScreen(Vector2 anchor, float width, float height, Rect safe, float margin);

private:
    std::array<char, MAX_TEXT + 1> _text{};
    std::size_t _length = 0;
};

} // namespace platform
