// Finding UI and scene nodes by name path ("Canvas/Main/TopBar/SettingsButton") over every
// loaded scene, and the screen rectangle a finger would aim at for a node.
#pragma once

#include "platform/math.h"

#include <optional>
#include <string_view>

namespace platform {
class GameObject;
}

namespace platform::ui {

// The first root named like the first segment (scenes in load order), then children by name.
GameObject* FindNodeByPath(std::string_view path);

// A UI node's rectangle in device pixels; none without a RectTransform.
std::optional<Rect> NodeScreenRect(const GameObject& node);

} // namespace platform::ui
