// The clip-event relay and the appear trigger.
#include "platform/animator.h"
#include "platform/object.h"
#include "transport/AnimationEventReciever.h"
#include "transport/TransportAppearController.h"

// Links animator and components: a clip event is passed on through a handler registered under this
// component's pointer, the key OnDestroy uses to remove it, and an appear trigger is fired on
// request.
void AnimationEventReciever::Start() {
    if (auto* animator = GetComponent<platform::Animator>())
        animator->AddEventHandler("FireEvent", this, [this] { FireEvent(); });
}

void AnimationEventReciever::OnDestroy() {
    if (auto* animator = GetComponent<platform::Animator>()) animator->RemoveEventHandlers(this);
}

void TransportAppearController::Initialize() {
    // An animator assigned beforehand wins over the search.
    if (_appearAnimator == nullptr)
        _appearAnimator = gameObject().GetComponentInChildren<platform::Animator>();
    if (_appearAnimator != nullptr) _appearAnimator->SetTrigger(_appearTriggerName);
}
