// The scheduler's countdown and show rules.
#include "events/ContinentEventsController.h"

#include "core/GameEvents.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "events/ActivePassageEventController.h"
#include "events/EventRandom.h"
#include "events/EventTimeSettings.h"
#include "passages/PassageComponent.h"
#include "passages/PassagesManager.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"
#include "ui/UI.h"

namespace {
// Runs one cycle per continent: Update counts _remainTime down, an event becomes due through
// _isEventReady, TryShowEvent hands it to the passage's event controller, and the hide callback
// clears _isBusy so that counting resumes. The due flag and the busy flag are separate, which lets
// an event be forced while another is up and wait its turn. Panel changes and Update both lead to
// TryShowEvent, which holds all the conditions for showing.
constexpr const char* TAG = "events";
// Timer values lie on this grid above the minimum.
constexpr float TIMER_STEP = 10.0f;
} // namespace

void ContinentEventsController::Initialize(ContinentComponent& continent) {
    _continentComponent = &continent;
    // Reads the current continent directly, because OnActiveContinentChanged reports only changes
    // that come after subscribing.
    _isActive = ContinentsController::CurrentContinent() == &continent;
}

float ContinentEventsController::GenerateTime() {
    // The largest float works as "no event": subtracting a frame's time from it is lost in
    // rounding, so the countdown never reaches zero.
    if (_continentComponent == nullptr) return std::numeric_limits<float>::max();
    const std::string& id = _continentComponent->Record().Id;
    const EventTimeSettingsAsset* asset = EventTimeSettingsAsset::Current();
    const EventTimeSettings* entry = asset != nullptr ? asset->Find(id) : nullptr;
    if (entry == nullptr) {
        // Logged once per component, since GenerateTime runs again on each enable and each shown
        // event.
        if (!_missingTimerLogged)
            platform::Log::Errorf(TAG, "{}: no event timer entry; no passage events there", id);
        _missingTimerLogged = true;
        return std::numeric_limits<float>::max();
    }
    _minTriggerTime = entry->MinTriggerTime;
    _maxTriggerTine = entry->MaxTriggerTine;
    // The entry's range replaces the member defaults. With a range of 30 to 90, the step of 10
    // gives values such as 30, 40 or 50.
    const float value = EventRandom::RandomWithStep(_minTriggerTime, _maxTriggerTine, TIMER_STEP);
    platform::Log::Infof(TAG, "EventTimer {}:{}", id, value);
    return value;
}

void ContinentEventsController::OnEnable() {
    // Each enable draws a fresh interval, even when the listeners are already in place. Without a
    // continent the timer keeps its value until Start.
    if (_continentComponent != nullptr) _remainTime = GenerateTime();
    if (_listening) return;
    _listening = true;
    PassagesManager::OnActivePassageChanged.Add(this,
                                                &ContinentEventsController::OnActivePassageChanged);
    GameEvents::OnActiveContinentChanged.Add(this,
                                             &ContinentEventsController::OnActiveContinentChanged);
    // Picks up a passage that became current before this component was listening.
    _activePassageComponent = PassagesManager::CurrentActivePassage();
    ListenToPanels();
}

void ContinentEventsController::Start() {
    _remainTime = GenerateTime();
}

void ContinentEventsController::OnDisable() {
    if (!_listening) return;
    _listening = false;
    PassagesManager::OnActivePassageChanged.Remove(
        this, &ContinentEventsController::OnActivePassageChanged);
    GameEvents::OnActiveContinentChanged.Remove(
        this, &ContinentEventsController::OnActiveContinentChanged);
    if (Modules::UI::UI* ui = _ui.Get()) ui->OnPanelChanged.Remove(this, "events");
    _ui.Reset();
}

// The panel manager may come up after the continents (or be replaced): taken when first seen.
void ContinentEventsController::ListenToPanels() {
    Modules::UI::UI* ui = Modules::UI::UI::Instance();
    // Returns when the known manager is still the current one, so the handler is not added twice.
    if (ui == nullptr || ui == _ui.Get()) return;
    if (Modules::UI::UI* old = _ui.Get()) old->OnPanelChanged.Remove(this, "events");
    _ui = ui;
    ui->OnPanelChanged.Add(this, "events", [this](const int& id) { OnPanelChanged(id); });
}

void ContinentEventsController::OnActivePassageChanged(ActivePassageComponent* const& passage) {
    _activePassageComponent = passage;
}

void ContinentEventsController::OnActiveContinentChanged(ContinentComponent* const& continent) {
    SetActive(continent != nullptr && continent == _continentComponent);
}

void ContinentEventsController::SetActive(bool isActive) {
    _isActive = isActive;
    // A continent shown again starts idle. If its passage still has an event up,
    // CreatePassageEvent refuses the next one and calls back at once.
    if (_isActive) _isBusy = false;
}

void ContinentEventsController::OnPanelChanged(const int&) {
    TryShowEvent();
}

void ContinentEventsController::Update() {
    // The countdown pauses while the continent is hidden or an event is up; _remainTime keeps its
    // value.
    if (!_isActive || _isBusy) return;
    if (!_ui) ListenToPanels();
    // A due event (forced or counted down) is retried each frame until it can show.
    if (_isEventReady) {
        TryShowEvent();
        return;
    }
    _remainTime -= platform::Time::deltaTime();
    if (_remainTime <= 0.0f) {
        _isEventReady = true;
        // A counted-down event has no fixed kind, so the passage's settings decide among theirs.
        _forceEventType = PassageEventType::None;
        TryShowEvent();
    }
}

void ContinentEventsController::GenerateEvent() {
    // Only marks the event; the next active, idle Update or a panel change shows it.
    _isEventReady = true;
    _forceEventType = PassageEventType::None;
}

void ContinentEventsController::ForceCreateEvent(PassageEventType targetType) {
    _isEventReady = true;
    // Replaces the kind of an event that is already due. There is one due slot, not a queue.
    _forceEventType = targetType;
    TryShowEvent();
}

void ContinentEventsController::TryShowEvent(bool) {
    // Up to the controller check, every early return leaves the due event and its kind unchanged,
    // so that a later attempt can still show it.
    if (!_isEventReady || !_isActive || _isBusy) return;
    Modules::UI::UI* ui = Modules::UI::UI::Instance();
    if (ui == nullptr || ui->CurrentPanelId() != Modules::UI::ToInt(Modules::UI::PanelIds::Main))
        return;
    ActivePassageComponent* passage = _activePassageComponent.Get();
    if (passage == nullptr) return;
    // The current passage is announced to every continent; only one of this continent's counts.
    const PassageComponent* runtime = passage->GetPassageComponent();
    if (runtime == nullptr || runtime->Continent() != _continentComponent) return;
    platform::Transform* events = passage->transform().Find(ActivePassageEventController::NODE);
    auto* controller = events != nullptr
                           ? events->gameObject().GetComponent<ActivePassageEventController>()
                           : nullptr;
    if (controller == nullptr) return;
    // The next interval is drawn when the event is shown, but it runs only after the event has
    // ended, because Update stops while busy.
    _remainTime = GenerateTime();
    // Set before CreatePassageEvent, which may call back before it returns when it refuses. Set
    // afterwards, the flag would overwrite that answer and leave the scheduler busy with no event
    // up.
    _isBusy = true;
    _isEventReady = false;
    const PassageEventType type = _forceEventType;
    _forceEventType = PassageEventType::None;
    // The callback can outlive this component, so it holds a weak reference and does nothing once
    // the scheduler is gone.
    platform::Ref<ContinentEventsController> self(this);
    controller->CreatePassageEvent(type, [self] {
        if (ContinentEventsController* scheduler = self.Get()) scheduler->OnEventHidden();
    });
}

void ContinentEventsController::OnEventHidden() {
    _isBusy = false;
}
