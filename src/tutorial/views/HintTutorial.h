// The base of the tutorials that point with a hand: the hand is made from the hint target on
// the game canvas the first time it is needed, shown by the shared hint routine and removed
// with the component.
#pragma once

#include "platform/handle.h"
#include "tutorial/TutorialComponent.h"
#include "tutorial/views/HintRoutine.h"

#include <string>

namespace Quavelo {

class TutorialPointer;

// A hand for `id` at `hint` ("ui:…" or "scene:…") on the game canvas, hidden; null (logged)
// for a hint in another form, and null for none.
TutorialPointer* MakeTutorialHand(TutorialID id, const std::string& hint);
// Destroys the hand, if it is still there, and forgets it.
void DestroyTutorialHand(platform::Ref<TutorialPointer>& hand);

class HintTutorial : public TutorialComponent {
public:
    HintTutorial(TutorialID id, std::string hint) : TutorialComponent(id), _hint(std::move(hint)) {}
    void OnDestroy() override { DestroyTutorialHand(_animation); }
    TutorialPointer* Hand() const { return _animation.Get(); }

protected:
    // Makes the hand if there is none yet.
    void EnsureHand();
    // Makes it if needed and hides it.
    void EnsureHiddenHand();

    std::string _hint;
    platform::Ref<TutorialPointer> _animation;
    HintRoutine _routine;
};

} // namespace Quavelo
