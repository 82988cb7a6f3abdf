// Prefab and scene JSON for world sprites: "SpriteRenderer" and "SpriteMask" components by type
// name with their fields, registered with the prefab reader.
#pragma once

#include "platform/sprite_renderer.h"

namespace platform {

class ContentReader;

// Idempotent.
void RegisterSpritePrefabTypes();

// A mask interaction field: 0/1/2 or "None", "VisibleInsideMask", "VisibleOutsideMask". Anything
// else fails with the file and field.
SpriteMaskInteraction ReadSpriteMaskInteraction(const ContentReader& r);

} // namespace platform
