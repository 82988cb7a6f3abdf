// Small pieces the tutorial places on UI and scene objects: relays that announce an object's
// enabling or a click to the tutorial hub, a pointer relay, the switch that keeps development
// objects off outside development runs, and the level-up popup's free-gift button state.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/ui/event_handlers.h"
#include "tutorial/SendEventOnEnable.h"

#include <string>

namespace platform::ui {
class Button;
}

namespace Quavelo {

// Announces the passage upgrade buttons shown while enabled and hidden when disabled.
class UpgradeButtonTutorialEvent : public platform::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    bool _announced = false;
};

// Its button's click announces a closed panel.
class SendClosePanelEvent : public platform::Component {
public:
    explicit SendClosePanelEvent(platform::ui::Button* button) : _button(button) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::ui::Button* _button;
    bool _listening = false;
};

// Passes its object's pointer down, up and drag on as events.
class PointerHandler : public platform::Component,
                       public platform::ui::IPointerDownHandler,
                       public platform::ui::IPointerUpHandler,
                       public platform::ui::IDragHandler {
public:
    platform::Event<platform::ui::PointerEventData> PointerDown;
    platform::Event<platform::ui::PointerEventData> PointerUp;
    platform::Event<platform::ui::PointerEventData> Drag;

    void OnPointerDown(platform::ui::PointerEventData& data) override;
    void OnPointerUp(platform::ui::PointerEventData& data) override;
    void OnDrag(platform::ui::PointerEventData& data) override;
};

// Keeps its object switched off except in a development run (`--dev`).
class DevelopmentBuildOnly : public platform::Component {
public:
    void Start() override { Apply(); }
    void OnEnable() override { Apply(); }

private:
    void Apply();
};

// On the level-up popup's free-gift button: pressable from its start, its video mark hidden;
// the mark comes back when the button goes.
class LevelUpActivateAdsButtonTutorial : public platform::Component {
public:
    LevelUpActivateAdsButtonTutorial(platform::ui::Button* button, platform::GameObject* indicator)
        : _button(button), _indicator(indicator) {}
    void Start() override;
    void OnDisable() override;

private:
    platform::ui::Button* _button;
    platform::GameObject* _indicator;
};

} // namespace Quavelo
