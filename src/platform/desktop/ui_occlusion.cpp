// Rows of the screen hidden by opaque full-width UI strips (see ui_occlusion.h).
#include "platform/desktop/ui_occlusion.h"

#include <algorithm>
#include <cmath>

namespace platform::desktop {
namespace {

// A strip's texels are read once per quad a frame; a region larger than this is not worth it.
constexpr long MAX_TEXELS = 64 * 64;

bool OpaqueTexels(const UiSpritePage& page, float u0, float v0, float u1, float v1) {
    if (page.width <= 0 || page.height <= 0 ||
        page.rgba.size() < static_cast<std::size_t>(page.width) * page.height * 4) {
        return false;
    }
    // Linear filtering reaches half a texel beyond the rect; a whole one is kept for safety.
    const auto clampX = [&](float t) { return std::clamp(static_cast<int>(t), 0, page.width - 1); };
    const auto clampY = [&](float t) {
        return std::clamp(static_cast<int>(t), 0, page.height - 1);
    };
    const int x0 = clampX(std::floor(std::min(u0, u1) * page.width) - 1.0f);
    const int x1 = clampX(std::ceil(std::max(u0, u1) * page.width) + 1.0f);
    const int y0 = clampY(std::floor(std::min(v0, v1) * page.height) - 1.0f);
    const int y1 = clampY(std::ceil(std::max(v0, v1) * page.height) + 1.0f);
    if (static_cast<long>(x1 - x0 + 1) * (y1 - y0 + 1) > MAX_TEXELS) return false;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (page.rgba[(static_cast<std::size_t>(y) * page.width + x) * 4 + 3] != 255) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

HiddenRows FindHiddenRows(std::span<const UiDrawList* const> lists, const UiSpritePage* page,
                          float width, float height) {
    HiddenRows hidden;
    if (page == nullptr) return hidden;
    for (const UiDrawList* list : lists) {
        const auto vertices = list->vertices();
        const auto indices = list->indices();
        for (std::size_t i = 0; i + 5 < indices.size(); i += 6) {
            const std::uint32_t base = indices[i];
            // The pattern AddQuad writes: bottom left, bottom right, top right, top left.
            if (indices[i + 1] != base + 1 || indices[i + 2] != base + 2 ||
                indices[i + 3] != base || indices[i + 4] != base + 2 ||
                indices[i + 5] != base + 3 || base + 3 >= vertices.size()) {
                continue;
            }
            const UiVertex& bl = vertices[base];
            const UiVertex& br = vertices[base + 1];
            const UiVertex& tr = vertices[base + 2];
            const UiVertex& tl = vertices[base + 3];
            const bool square = bl.y == br.y && tl.y == tr.y && bl.x == tl.x && br.x == tr.x &&
                                bl.x < br.x && bl.y < tl.y;
            const bool wide = bl.x <= 0.0f && br.x >= width;
            const bool edge = tl.y >= height || bl.y <= 0.0f;
            if (!square || !wide || !edge) continue;
            bool solid = true;
            for (const UiVertex* v : {&bl, &br, &tr, &tl}) {
                solid &= v->page == UiPage::Sprite && v->a == 255;
            }
            if (!solid || !OpaqueTexels(*page, bl.u, bl.v, tr.u, tr.v)) continue;
            if (tl.y >= height) hidden.top = std::max(hidden.top, height - std::max(bl.y, 0.0f));
            if (bl.y <= 0.0f) hidden.bottom = std::max(hidden.bottom, std::min(tl.y, height));
        }
    }
    return hidden;
}

} // namespace platform::desktop
