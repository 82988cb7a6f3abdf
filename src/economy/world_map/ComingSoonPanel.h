// The HUD notice for a passage that is not in the game yet: shown and hidden by the passage
// purchase controller; its close button asks the camera to move back.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

namespace platform::ui {
class Button;
}

class ComingSoonPanel : public platform::Component {
public:
    static inline platform::Event<bool> OnActiveChange;
    static inline platform::Event<> OnClosed;

    ComingSoonPanel(platform::GameObject* rootObject, platform::ui::Button* closeButton)
        : _rootObject(rootObject), _closeButton(closeButton) {}

    void Show();
    void Hide();
    bool IsShown() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::GameObject* _rootObject;
    platform::ui::Button* _closeButton;
};
