// The HUD's next-passage button: a preview of the first passage not yet bought, offered when the
// player can afford it, has the level for it and is not already looking at it, and once the
// unlock panel may open there. A click asks for a move there.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/handle.h"

class ActivePassageComponent;
namespace platform::ui {
class Button;
class Image;
} // namespace platform::ui

class GUINextPassageAvailableController : public platform::Component {
public:
    static inline platform::Event<ActivePassageComponent*> OnMoveToNextPassageClicked;

    GUINextPassageAvailableController(platform::ui::Button* moveToNextPassageButton,
                                      platform::ui::Image* passageIconImage)
        : _moveToNextPassageButton(moveToNextPassageButton), _passageIconImage(passageIconImage) {}

    void Refresh();
    void OnClick();
    ActivePassageComponent* NextPassage() const { return _nextPassage.Get(); }
    bool IsButtonShown() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnActivePassageChanged(ActivePassageComponent* const& passage);
    void OnPassageBought(ActivePassageComponent* const& passage);
    void OnActivePassageCreated(ActivePassageComponent* const& passage);
    void ShowButton(bool shown);
    static bool UnlockPanelOpensThere();

    platform::ui::Button* _moveToNextPassageButton;
    platform::ui::Image* _passageIconImage;
    platform::Ref<ActivePassageComponent> _nextPassage;
    platform::Ref<ActivePassageComponent> _currentPassage;
    bool _listening = false;
};
