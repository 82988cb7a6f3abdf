// CanvasGroup: alpha, interactable and blocksRaycasts for a whole subtree. The effective values
// combine every group from the node up to its canvas (alpha multiplies, the flags AND).
#pragma once

#include "platform/component.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the combination here: groups above this one do not count.
    bool ignoreParentGroups = false;

    static float EffectiveAlpha(const GameObject& node);
    static bool IsInteractable(const GameObject& node);
    static bool BlocksRaycasts(const GameObject& node);
};

} // namespace platform::ui
