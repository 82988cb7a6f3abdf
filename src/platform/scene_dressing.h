// Builds the drawn dressing of a scene from a JSON asset: a list of nodes, each with a name, a
// transform and one of a generator ("water", "island", "shore", "pier", "shadow"), a model
// recipe ("model"), a camera or a world label, an optional animator ("animator") and optional
// world sprites ("sprite", "spriteMask"). Game components are added by others later; the nodes here
// are plain scenery they can find by name.
#pragma once

#include "platform/result.h"

#include <string_view>

namespace platform {

class Scene;
class Transform;

// Creates the asset's nodes in `scene` (under `parent` when given). A broken node is logged
// with the file, its index and field, and skipped; the others are still built.
Result BuildSceneDressing(Scene& scene, std::string_view resourcePath, Transform* parent = nullptr);

} // namespace platform
