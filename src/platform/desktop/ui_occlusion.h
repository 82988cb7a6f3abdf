// How much of the screen's top and bottom an opaque full-width strip of the UI hides (a top
// bar, say). The scene under it never shows, and on a software rasteriser every row of sea and
// islands drawn there only to be covered costs as much as a row that shows, so the renderer
// leaves those rows out of the scene. Plain arithmetic on the UI's lists and sprite page, so it
// is tested without a GL context.
#pragma once

#include "platform/ui_draw_list.h"

#include <span>

namespace platform::desktop {

struct HiddenRows {
    float top = 0.0f;    // device pixels hidden below the top edge
    float bottom = 0.0f; // device pixels hidden above the bottom edge
};

// Looks for quads (as UiDrawList::AddQuad lays them) that span the whole width of a
// `width` x `height` device screen from its top or bottom edge, sample only fully opaque
// sprite texels (with a texel of margin for filtering) at full vertex alpha, and are not
// rotated. Only the widest strip at each edge counts; lists given are those drawn.
HiddenRows FindHiddenRows(std::span<const UiDrawList* const> lists, const UiSpritePage* page,
                          float width, float height);

} // namespace platform::desktop
