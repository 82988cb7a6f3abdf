// The game's colours by name, read from content/render/palette.json ({"colors": {"name":
// "#RRGGBB" or "#RRGGBBAA"}}), so the scene, the models and the HUD share one palette.
#pragma once

#include "platform/math.h"

#include <string_view>

namespace platform {

class Palette {
public:
    // A palette name, or a literal "#RRGGBB[AA]". An unknown name logs an error once and gives
    // magenta, so the fault shows on screen.
    static Color Get(std::string_view nameOrHex);
    static bool Has(std::string_view name);
    // Parses "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool ParseHex(std::string_view text, Color& out);
    // Reads the palette again (after the content folder changed).
    static void Reload();
};

} // namespace platform
