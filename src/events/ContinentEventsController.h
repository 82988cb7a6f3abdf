// The passage-event scheduler of one continent, next to its ContinentComponent: while the
// continent is shown and no event is up, it counts down a drawn interval, then shows an event on
// the current passage as soon as the game screen is up. Nothing of it is saved.
#pragma once

#include "events/PassageEventType.h"
#include "platform/component.h"
#include "platform/handle.h"

#include <limits>

class ActivePassageComponent;
class ContinentComponent;
namespace Modules::UI {
class UI;
}

class ContinentEventsController : public platform::Component {
public:
    void Initialize(ContinentComponent& continent);

    // Marks an event of any kind as due without showing it.
    void GenerateEvent();
    // Marks an event of `targetType` as due and shows it at once when it can; during a running
    // event it waits for that event's end.
    void ForceCreateEvent(PassageEventType targetType);
    // Shows the due event on the current passage when this continent is shown, idle, on the
    // game screen and has a current passage of its own. `isForce` is not used.
    void TryShowEvent(bool isForce = false);

    bool IsActive() const { return _isActive; }
    // Shown or not, as the continent change sets it; shown also clears busy.
    void SetActive(bool isActive);
    bool IsBusy() const { return _isBusy; }
    bool IsEventReady() const { return _isEventReady; }
    float RemainTime() const { return _remainTime; }
    PassageEventType ForceEventType() const { return _forceEventType; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // A timer value for this continent (logged); the largest float when it has no entry.
    float GenerateTime();
    void OnActivePassageChanged(ActivePassageComponent* const& passage);
    void OnActiveContinentChanged(ContinentComponent* const& continent);
    void OnPanelChanged(const int& panelId);
    void ListenToPanels();
    void OnEventHidden();

    float _minTriggerTime = 30.0f;
    float _maxTriggerTine = 90.0f;
    ContinentComponent* _continentComponent = nullptr;
    platform::Ref<ActivePassageComponent> _activePassageComponent;
    platform::Ref<Modules::UI::UI> _ui;
    bool _isActive = false;
    float _remainTime = std::numeric_limits<float>::max();
    bool _isBusy = false;
    bool _isEventReady = false;
    PassageEventType _forceEventType = PassageEventType::None;
    bool _listening = false;
    bool _missingTimerLogged = false;
};
