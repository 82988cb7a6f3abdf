// GameScreen taps and drags.
#include "ui/GameScreen.h"

#include "ui/VibrationConfig.h"

// Translates pointer callbacks into static events, so listeners need no pointer to the screen.
// _dragging and _lastDrag remember an open drag: its begin sets them, each move refreshes the
// record, and whichever of OnEndDrag or OnDisable comes first closes it.
platform::Event<> GameScreen::OnTapButtonClicked;
platform::Event<GameScreen::PointerData> GameScreen::OnScreenBeginDrag;
platform::Event<GameScreen::PointerData> GameScreen::OnScreenDrag;
platform::Event<GameScreen::PointerData> GameScreen::OnScreenEndDrag;
platform::Event<bool> GameScreen::OnEnableChanged;

void GameScreen::TapButtonClicked() {
    if (_vibrationConfig != nullptr) _vibrationConfig->Vibrate();
    OnTapButtonClicked.Raise();
}

void GameScreen::TutorialPanel_OnClicked(const PointerData&) {
    OnTapButtonClicked.Raise();
}

void GameScreen::OnPointerUp(PointerData&) {
    TapButtonClicked();
}

void GameScreen::OnBeginDrag(PointerData& data) {
    _dragging = true;
    _lastDrag = data;
    OnScreenBeginDrag.Raise(data);
}

void GameScreen::OnDrag(PointerData& data) {
    _lastDrag = data;
    OnScreenDrag.Raise(data);
}

void GameScreen::OnEndDrag(PointerData& data) {
    // A drag already closed by OnDisable is not announced a second time.
    if (!_dragging) return;
    _dragging = false;
    OnScreenEndDrag.Raise(data);
}

void GameScreen::OnEnable() {
    OnEnableChanged.Raise(true);
}

void GameScreen::OnDisable() {
    if (_dragging) {
        // Listeners that paused on drag begin (3D taps, swipes) must see the drag end.
        _dragging = false;
        OnScreenEndDrag.Raise(_lastDrag);
    }
    // Raised after the drag end, so drag listeners are finished before the screen reports itself
    // disabled.
    OnEnableChanged.Raise(false);
}
