// Take-off and landing triggers and their completion events.
#include "transport/TransportFutureCarAnimations.h"

#include "platform/animator.h"
#include "platform/object.h"

// Keeps a single pending callback for both clips: Up or Down stores it and sets a trigger, and the
// clip's event, wired to the animator here, runs it once.
void TransportFutureCarAnimations::Start() {
    if (_animator == nullptr) _animator = GetComponent<platform::Animator>();
    if (_animator == nullptr) return;
    _animator->AddEventHandler("UpEventHandler", this, [this] { UpEventHandler(); });
    _animator->AddEventHandler("DownEventHandler", this, [this] { DownEventHandler(); });
}

void TransportFutureCarAnimations::OnDestroy() {
    if (_animator != nullptr) _animator->RemoveEventHandlers(this);
}

void TransportFutureCarAnimations::Fire(const std::string& trigger) {
    // Up or Down may come before Start has looked up the animator.
    if (_animator == nullptr) _animator = GetComponent<platform::Animator>();
    if (_animator != nullptr) _animator->SetTrigger(trigger);
}

void TransportFutureCarAnimations::Up(TransportCallback onComplete) {
    // Stored before the trigger is set, so an event finds it; an earlier callback still waiting is
    // replaced and never runs.
    _onComplete = std::move(onComplete);
    Fire(_upTriggerName);
}

void TransportFutureCarAnimations::Down(TransportCallback onComplete) {
    _onComplete = std::move(onComplete);
    Fire(_downTriggerName);
}

void TransportFutureCarAnimations::UpEventHandler() {
    TransportCallback done = std::move(_onComplete);
    // Cleared before the call, as the callback may start another clip and store its successor.
    _onComplete = nullptr;
    if (done) done();
}

void TransportFutureCarAnimations::DownEventHandler() {
    UpEventHandler();
}
