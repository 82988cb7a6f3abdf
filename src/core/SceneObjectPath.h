// Finds an object of a scene by its name path ("Canvas/Privacy/Accept"): the first root with the
// first name, then direct children by name. Content names scene objects this way.
#pragma once

#include <string_view>

namespace platform {
class GameObject;
class Scene;
} // namespace platform

platform::GameObject* FindObjectByPath(platform::Scene& scene, std::string_view path);
