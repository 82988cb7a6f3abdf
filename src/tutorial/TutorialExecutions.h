// What a tutorial's completion runs (unlocking the next one) and the condition on a tutorial's
// completion, as content writes them ("Quavelo.UnlockTutorial", "Quavelo.IsTutorialCompleted").
#pragma once

#include "tutorial/TutorialData.h"

namespace Quavelo {

class UnlockTutorial : public ITutorialExecution {
public:
    void Execute() override;
    std::optional<TutorialID> Target() const override { return _id; }
    TutorialID _id = TutorialID::StartGame;
};

class IsTutorialCompleted : public ITutorialCondition {
public:
    bool IsValid() const override;
    TutorialID _id = TutorialID::StartGame;
};

void RegisterTutorialExecutions();

} // namespace Quavelo
