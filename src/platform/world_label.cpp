// World label text storage and the registry of enabled labels.
#include "platform/world_label.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {

std::vector<WorldLabel*>& Enabled() {
    static std::vector<WorldLabel*> all;
    return all;
}

} // namespace

void WorldLabel::SetText(std::string_view text) {
    std::size_t n = std::min(text.size(), MAX_TEXT);
    // Do not cut a UTF-8 sequence in half.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(_text.data(), text.data(), n);
    _text[n] = '\0';
    _length = n;
}

void WorldLabel::OnEnable() {
    auto& all = Enabled();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void WorldLabel::OnDisable() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::span<WorldLabel* const> WorldLabel::All() {
    return Enabled();
}

Vector2 WorldLabel::FitOnScreen(Vector2 anchor, float width, float height, Rect safe,
                                float margin) {
    Vector2 corner{anchor.x - width * 0.5f, anchor.y - height * 0.5f};
    const bool onScreen = anchor.x >= safe.x && anchor.x <= safe.xMax() && anchor.y >= safe.y &&
                          anchor.y <= safe.yMax();
    if (!onScreen) return corner;
    const auto slide = [margin](float start, float size, float lo, float hi) {
        // Wider than the screen: the start edge wins, so the beginning of the text is read.
        if (start + size > hi - margin) start = hi - margin - size;
        if (start < lo + margin) start = lo + margin;
        return start;
    };
    corner.x = slide(corner.x, width, safe.x, safe.xMax());
    corner.y = slide(corner.y, height, safe.y, safe.yMax());
    return corner;
}

} // namespace platform
