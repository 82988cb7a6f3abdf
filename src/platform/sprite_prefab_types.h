// Prefab and scene JSON for world sprites: "SpriteRenderer" and "SpriteMask" components by type
// name with their fields, registered with the prefab reader, and the same fields on scenery
// nodes.
#pragma once

#include "platform/sprite_renderer.h"

#include <nlohmann/json_fwd.hpp>

namespace platform {

class ContentReader;
class GameObject;
class SpriteMask;

// Idempotent.
void RegisterSpritePrefabTypes();

// A mask interaction field: 0/1/2 or "None", "VisibleInsideMask", "VisibleOutsideMask". Anything
// else fails with the file and field.
SpriteMaskInteraction ReadSpriteMaskInteraction(const ContentReader& r);

// The fields of a SpriteRenderer / SpriteMask (the caller rejects unknown keys with Done()).
void ReadSpriteRenderer(const ContentReader& fields, SpriteRenderer& sprite);
void ReadSpriteMask(const ContentReader& fields, SpriteMask& mask);

// A scenery node's "sprite" and "spriteMask" objects, added to `object`. A fault leaves that
// component disabled and throws std::runtime_error naming the field ("sprite.size: ...").
void AddSceneSprites(const nlohmann::json& node, GameObject& object);

} // namespace platform
