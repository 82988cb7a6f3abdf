// The event controller of one passage scene (its child "Events"): builds the event object of a
// requested kind from the passage's event settings, owns the running event's record, and tells
// the scheduler and the game when the event has ended, exactly once, however it ends.
#pragma once

#include "events/PassageEventType.h"
#include "platform/component.h"
#include "platform/handle.h"

#include <functional>
#include <memory>

class ActivePassageComponent;
class ContinentComponent;
class GameEvent;
class PassageEventObject;
class PassageSettings;

class ActivePassageEventController : public platform::Component {
public:
    static constexpr const char* NODE = "Events";

    // Takes the passage scene above and the continent of its runtime.
    void Initialize();
    // Builds an event of `forceEventType` (`None`: any of the passage's kinds). Without one,
    // or when an event of this passage is still up, `onHide` runs at once.
    void CreatePassageEvent(PassageEventType forceEventType, std::function<void()> onHide);

    bool HasRunningEvent() const { return _gameEvent != nullptr; }
    GameEvent* RunningEvent() const { return _gameEvent.get(); }
    PassageEventObject* CreatedObject() const { return _createdObject.Get(); }

    // Settings used instead of the passage runtime's (tests); null restores them.
    void OverrideSettings(const PassageSettings* settings) { _settingsOverride = settings; }

    ActivePassageEventController();
    ~ActivePassageEventController() override;

    void Update() override;
    void OnDestroy() override;

private:
    const PassageSettings* Settings() const;
    void EndEvent();

    platform::Ref<ActivePassageComponent> _activePassageComponent;
    ContinentComponent* _continentComponent = nullptr;
    platform::Ref<PassageEventObject> _createdObject;
    std::unique_ptr<GameEvent> _gameEvent;
    std::function<void()> _onHide;
    const PassageSettings* _settingsOverride = nullptr;
};
