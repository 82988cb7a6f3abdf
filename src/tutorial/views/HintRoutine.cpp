// The shared hint routine and the tutorials' view of the current continent.
#include "tutorial/views/HintRoutine.h"

#include "economy/ContinentComponent.h"
#include "economy/ContinentSettings.h"
#include "economy/ContinentsController.h"
#include "passages/PassageComponent.h"
#include "tutorial/views/TutorialPointer.h"

namespace Quavelo {
namespace {
// Holds a handle instead of a raw pointer because the hand can be destroyed during the wait; the
// routine then ends without showing anything.
platform::Routine ShowAfter(float delay, platform::Ref<TutorialPointer> hand) {
    co_await platform::WaitSeconds(delay);
    if (TutorialPointer* h = hand.Get()) h->Show(true);
}
} // namespace

// Stops the old wait before looking at the hand, so passing null also cancels. The owner must be
// the component used in earlier calls, since it runs the routine behind the stored handle.
void HintRoutine::Restart(platform::Component& owner, float delay, TutorialPointer* hand) {
    Stop(owner);
    if (hand == nullptr) return;
    _handle = owner.StartRoutine(ShowAfter(delay, platform::Ref<TutorialPointer>(hand)));
}

void HintRoutine::Stop(platform::Component& owner) {
    if (_handle.IsValid()) owner.StopRoutine(_handle);
    _handle = {};
}

// The wait is stopped first; otherwise it could show the hand again after it was hidden.
void HintRoutine::StopAndHide(platform::Component& owner, TutorialPointer* hand) {
    Stop(owner);
    if (hand != nullptr) hand->Show(false);
}

// A wait that finishes by itself leaves the handle set, so a valid handle is not enough and the
// owner is asked as well.
bool HintRoutine::IsRunning(const platform::Component& owner) const {
    return _handle.IsValid() && owner.IsRoutineRunning(_handle);
}

namespace TutorialWorld {
// Without a current continent the level reads as 0, and Money below likewise gives 0.
int Level() {
    ContinentComponent* c = ContinentsController::CurrentContinent();
    return c != nullptr ? c->ConditionView().Level() : 0;
}
double Money() {
    ContinentComponent* c = ContinentsController::CurrentContinent();
    return c != nullptr ? c->ConditionView().Money() : 0.0;
}
bool IsPassageBought(const std::string& passageId) {
    ContinentComponent* c = ContinentsController::CurrentContinent();
    PassageComponent* p = c != nullptr ? c->FindPassage(passageId) : nullptr;
    return p != nullptr && p->Passage().IsBought;
}
// Searches the settings, not the built passages, so a passage that is not built yet still has a
// price. An empty result keeps "no such passage" apart from a price of 0.
std::optional<double> PassagePrice(const std::string& passageId) {
    ContinentComponent* c = ContinentsController::CurrentContinent();
    if (c == nullptr) return std::nullopt;
    for (const auto& s : c->Settings().PassegesInContinentSettings())
        if (s != nullptr && s->PassageId() == passageId) return s->Price();
    return std::nullopt;
}
// Returns 0 also when the controller is not alive, so callers cannot tell that from an unknown
// continent.
double ContinentPrice(const std::string& continentId) {
    ContinentsController* c = ContinentsController::InstanceIfAlive();
    if (c == nullptr) return 0.0;
    for (const auto& s : c->Settings().ContinentsSettings())
        if (s != nullptr && s->ContinentId() == continentId) return s->Price();
    return 0.0;
}
} // namespace TutorialWorld

} // namespace Quavelo
