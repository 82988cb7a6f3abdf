// Making and removing a tutorial's hand.
#include "tutorial/views/HintTutorial.h"

#include "platform/log.h"
#include "platform/object.h"
#include "tutorial/views/TutorialPointer.h"

namespace Quavelo {

TutorialPointer* MakeTutorialHand(TutorialID id, const std::string& hint) {
    // An empty hint means the tutorial wants no hand, so it is not logged as an error.
    if (hint.empty()) return nullptr;
    auto target = TutorialPointer::ParseTarget(hint);
    if (!target) {
        platform::Log::Errorf("tutorial", "{}: hint target \"{}\" is not ui:… or scene:…",
                              TutorialIDName(id), hint);
        return nullptr;
    }
    return TutorialPointer::CreateOnCanvas(std::string(TutorialIDName(id)), *target);
}

// Takes the caller's handle by reference, so the reset clears the caller's own copy, even when the
// hand was already gone.
void DestroyTutorialHand(platform::Ref<TutorialPointer>& hand) {
    if (TutorialPointer* h = hand.Get()) platform::GameObject::Destroy(&h->gameObject());
    hand.Reset();
}

void HintTutorial::EnsureHand() {
    // A hand destroyed elsewhere makes the handle resolve to null, so the next call builds a new
    // one. An unusable hint leaves it null and is tried again each time.
    if (_animation.Get() == nullptr) _animation = MakeTutorialHand(_id, _hint);
}

void HintTutorial::EnsureHiddenHand() {
    EnsureHand();
    if (TutorialPointer* h = _animation.Get()) h->Show(false);
}

} // namespace Quavelo
