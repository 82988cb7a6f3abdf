// Building an event and announcing its start and its one end.
#include "events/ActivePassageEventController.h"

#include "core/GameEvents.h"
#include "economy/ContinentComponent.h"
#include "events/EventPrefabs.h"
#include "events/EventRandom.h"
#include "events/GameEvent.h"
#include "events/PassageEventSettings.h"
#include "events/objects/PassageEventObject.h"
#include "passages/PassageComponent.h"
#include "passages/PassageSettings.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "transport/ActivePassageComponent.h"

namespace {
// Turns a request for an event into a running one: settings are chosen, the record and the scene
// object are built, the start is announced and the object is initialized. From then on the
// object's hide, its disappearance or the controller's own destruction leads to EndEvent, which
// hands back onHide and announces the end. A non-null _gameEvent is what marks an event as
// running, so it is set only once the build has succeeded and is cleared before anyone hears of
// the end.
constexpr const char* TAG = "events";
}

ActivePassageEventController::ActivePassageEventController() = default;
ActivePassageEventController::~ActivePassageEventController() = default;

void ActivePassageEventController::Initialize() {
    _activePassageComponent =
        ActivePassageComponent::FindAbove<ActivePassageComponent>(transform());
    ActivePassageComponent* passage = _activePassageComponent.Get();
    PassageComponent* runtime = passage != nullptr ? passage->GetPassageComponent() : nullptr;
    _continentComponent = runtime != nullptr ? runtime->Continent() : nullptr;
}

const PassageSettings* ActivePassageEventController::Settings() const {
    // The override wins even when a passage runtime exists. It replaces the settings only:
    // CreatePassageEvent still needs a continent from the runtime.
    if (_settingsOverride != nullptr) return _settingsOverride;
    ActivePassageComponent* passage = _activePassageComponent.Get();
    PassageComponent* runtime = passage != nullptr ? passage->GetPassageComponent() : nullptr;
    return runtime != nullptr ? &runtime->PassageSettings() : nullptr;
}

void ActivePassageEventController::CreatePassageEvent(PassageEventType forceEventType,
                                                      std::function<void()> onHide) {
    if (_gameEvent != nullptr) {
        platform::Log::Warningf(TAG, "{}: an event is still up; no second one",
                                gameObject().transform().parent()
                                    ? gameObject().transform().parent()->gameObject().name()
                                    : name());
        // A refused request still answers its own onHide, or a caller waiting on it would stay
        // busy. The running event's _onHide is left untouched.
        if (onHide) onHide();
        return;
    }
    // Looks the passage and continent up again if an earlier Initialize ran before they were
    // available, or was never called.
    if (!_activePassageComponent || _continentComponent == nullptr) Initialize();
    const PassageSettings* settings = Settings();
    const PassageEventSettings* chosen = nullptr;
    if (settings != nullptr && !settings->PassageEvents().empty()) {
        const auto& all = settings->PassageEvents();
        if (forceEventType == PassageEventType::None) {
            // The result is used directly as an index, so Range has to exclude its upper bound:
            // three settings allow 0, 1 or 2. The empty list was ruled out above.
            chosen =
                all[static_cast<std::size_t>(EventRandom::Range(0, static_cast<int>(all.size())))]
                    .get();
        } else {
            for (const auto& s : all)
                if (s->Type() == forceEventType) {
                    // The first entry of the forced kind wins. With no match, chosen stays null
                    // and the request ends below without an event; no other kind is substituted.
                    chosen = s.get();
                    break;
                }
        }
    }
    if (chosen == nullptr || _continentComponent == nullptr) {
        if (onHide) onHide();
        return;
    }
    std::string error;
    const platform::Template* prefab = EventPrefabs::Template(chosen->EventPrefab(), &error);
    if (prefab == nullptr) {
        platform::Log::Errorf(TAG, "{}; no event", error);
        if (onHide) onHide();
        return;
    }
    std::unique_ptr<GameEvent> gameEvent = chosen->CreateEvent(*_continentComponent);
    platform::GameObject* object = platform::Instantiate(*prefab, &transform());
    auto* eventObject = object != nullptr ? object->GetComponent<PassageEventObject>() : nullptr;
    if (eventObject == nullptr) {
        platform::Log::Errorf(TAG, "{}: template has no event object; no event",
                              chosen->EventPrefab());
        if (object != nullptr) platform::GameObject::Destroy(object);
        if (onHide) onHide();
        return;
    }
    // Members change only after the last failure exit, so a failed build leaves the controller
    // idle and the local record frees itself.
    _gameEvent = std::move(gameEvent);
    _onHide = std::move(onHide);
    _createdObject = eventObject;
    eventObject->OnHide.Add(this, "controller",
                            [this](const PassageEventObject::Callback&) { EndEvent(); });
    const std::string& passageId =
        _activePassageComponent ? _activePassageComponent->PassageId() : name();
    platform::Log::Infof(TAG, "event started {} on {}", platform::EnumName(_gameEvent->EventType()),
                         passageId);
    // Announced before the object starts, so an object that ends at once still ends after it.
    GameEvent* started = _gameEvent.get();
    GameEvents::OnGameEventStarted.Raise(started);
    // A start listener may already have ended this event, and EndEvent frees the record on return.
    // The comparison comes before started is dereferenced, so a finished event is not initialized.
    if (_gameEvent.get() == started) eventObject->Initialize(*started);
}

void ActivePassageEventController::Update() {
    // An object destroyed without its hide (its scene went) still ends its event.
    if (_gameEvent != nullptr && !_createdObject) EndEvent();
}

void ActivePassageEventController::OnDestroy() {
    // Unhooked first, so that a later hide of the object cannot call into a destroyed controller.
    // EndEvent then still releases whoever waits on onHide.
    if (PassageEventObject* object = _createdObject.Get())
        object->OnHide.Remove(this, "controller");
    EndEvent();
}

void ActivePassageEventController::EndEvent() {
    if (_gameEvent == nullptr) return;
    // Moved into locals before any callback runs: a nested EndEvent stops at the null check, and
    // onHide may request a new event without being refused. The local keeps the old record alive
    // until the end listeners have seen it.
    std::unique_ptr<GameEvent> ended = std::move(_gameEvent);
    std::function<void()> onHide = std::move(_onHide);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _onHide = nullptr;
    if (onHide) onHide();
    platform::Log::Infof(TAG, "event ended {}", platform::EnumName(ended->EventType()));
    GameEvents::OnGameEventEnded.Raise(ended.get());
}
