// GameScreen: the main game screen (panel Main). Every release on the free screen area is a tap
// (with vibration); drags are passed on as screen drag events. A drag that began always ends:
// disabling the screen mid-drag ends it with the last pointer record.
#pragma once

#include "platform/event.h"
#include "platform/ui/event_handlers.h"
#include "ui/GUIScreen.h"

namespace Quavelo {
class VibrationConfig;
}

class GameScreen : public Modules::UI::GUIScreen,
                   public platform::ui::IPointerUpHandler,
                   public platform::ui::IBeginDragHandler,
                   public platform::ui::IDragHandler,
                   public platform::ui::IEndDragHandler {
public:
    using PointerData = platform::ui::PointerEventData;

    GameScreen() : GUIScreen(Modules::UI::ToInt(Modules::UI::PanelIds::Main)) {}
    explicit GameScreen(Quavelo::VibrationConfig* vibration) : GameScreen() {
        _vibrationConfig = vibration;
    }

    static platform::Event<> OnTapButtonClicked;
    static platform::Event<PointerData> OnScreenBeginDrag;
    static platform::Event<PointerData> OnScreenDrag;
    static platform::Event<PointerData> OnScreenEndDrag;
    static platform::Event<bool> OnEnableChanged;

    void SetVibrationConfig(Quavelo::VibrationConfig* config) { _vibrationConfig = config; }
    // A tutorial overlay forwards its clicks here: a tap without vibration.
    void TutorialPanel_OnClicked(const PointerData& data);

    void OnPointerUp(PointerData& data) override;
    void OnBeginDrag(PointerData& data) override;
    void OnDrag(PointerData& data) override;
    void OnEndDrag(PointerData& data) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TapButtonClicked();

    Quavelo::VibrationConfig* _vibrationConfig = nullptr;
    bool _dragging = false;
    PointerData _lastDrag;
};
