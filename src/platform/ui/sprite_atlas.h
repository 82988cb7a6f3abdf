// The UI's sprites: rounded rectangles, rings and simple icons (coin, gear, lock, arrow) made of
// vector shapes in content/ui/icons.json, rasterised once into one RGBA page that the renderer
// samples. Sprites are white with their alpha as coverage; images tint them with their colour.
#pragma once

#include "platform/math.h"
#include "platform/ui_draw_list.h"

#include <string_view>

namespace platform::ui {

struct SpriteInfo {
    // Normalised page coordinates (v down, as the page's rows).
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    // Nine-slice border in sprite pixels (0: no slicing), and the sprite's size in pixels.
    float border = 0.0f;
    float size = 0.0f;
};

class SpriteAtlas {
public:
    // Rasterises the sprites of "ui/icons" unless done already, and hands the page to the
    // renderer. A faulty file is logged (file and field) and leaves only the plain sprite.
    static void EnsureBuilt();
    static bool IsBuilt();
    // The sprite of that name; an unknown name gives the plain white sprite (logged once).
    static const SpriteInfo& Get(std::string_view name);
    static bool Has(std::string_view name);
    static const UiSpritePage& Page();
    static void Reset();
};

} // namespace platform::ui
