// The HUD's level-up button: active once the continent's experience for the next level is
// complete. It opens the level-up popup and, during the player's first level-ups, points at
// itself with a hand after a short delay.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

namespace platform::ui {
class Button;
}

class GetLevelButton : public platform::Component {
public:
    // The hint is offered during the first SHOW_UNTIL_LEVEL level-ups only.
    static constexpr int SHOW_UNTIL_LEVEL = 4;
    static constexpr float DEFAULT_DELAY_BEFORE_SHOW = 3.0f;

    GetLevelButton(platform::ui::Button* button, platform::GameObject* tutorialLvlUp,
                   float delayBeforeShow = DEFAULT_DELAY_BEFORE_SHOW);

    // The same value again does nothing; a change restarts the hint and is announced.
    void SetIsActive(bool isActive);
    bool IsActive() const { return _isEnable; }
    bool IsHintShown() const;

    void OnClick();

    platform::Event<bool> OnActivityChanged;

    void OnEnable() override;
    void OnDisable() override;

private:
    static platform::Routine HintRoutine(GetLevelButton* self);
    void CheckHint();
    void StopHint();
    void ShowHint(bool shown);

    platform::ui::Button* _getLevelButton;
    platform::GameObject* _tutorialLvlUp;
    float _delayBeforeShow;
    platform::RoutineHandle _hint;
    bool _isHelperReady = false;
    bool _isHelperAvailable = false;
    bool _isEnable = false;
    bool _listening = false;
};
