// The tutorial components' shared start and completion handling.
#include "tutorial/TutorialComponent.h"

#include "core/Saves.h"
#include "tutorial/TutorialEvents.h"

using Modules::Saves::Saves;

namespace Quavelo {

// Connects a scene component to its tutorial's events. Enabling adds the start listener before
// raising the init event, so the start raised in answer can reach it. A matching start unlocks the
// tutorial if needed, stores the delay and runs Action.
void TutorialComponent::OnEnable() {
    if (!_listening) {
        TutorialEvents::OnTutorialStart.Add(this, &TutorialComponent::OnTutorialStart);
        _listening = true;
    }
    if (IsPending()) TutorialEvents::OnTutorialInit.Raise(_id);
}

void TutorialComponent::OnDisable() {
    if (!_listening) return;
    TutorialEvents::OnTutorialStart.Remove(this, &TutorialComponent::OnTutorialStart);
    _listening = false;
}

void TutorialComponent::OnTutorialStart(const TutorialID& id, const float& value) {
    // The event carries starts of all tutorials, and a completed one must not show its hint again.
    if (id != _id || IsCompleted()) return;
    if (!IsUnlocked()) Saves::SetTutorialUnlocked(_id);
    _delay = value;
    Action();
}

void TutorialComponent::TutorialCompleted() {
    TutorialEvents::OnTutorialComplete.Raise(_id);
}

bool TutorialComponent::IsUnlocked() const {
    return Saves::IsTutorialUnlocked(_id);
}

bool TutorialComponent::IsCompleted() const {
    return Saves::IsTutorialCompleted(_id);
}

} // namespace Quavelo
