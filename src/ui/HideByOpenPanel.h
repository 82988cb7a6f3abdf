// HideByOpenPanel: shows its target object exactly while the main game screen is the open panel.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

namespace Modules::UI {

class HideByOpenPanel : public platform::Component {
public:
    HideByOpenPanel() = default;
    explicit HideByOpenPanel(platform::GameObject* target) : _targetObject(target) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPanelChanged(const int& id);

    platform::Ref<platform::GameObject> _targetObject;
};

} // namespace Modules::UI
