// Tutorial executions and conditions.
#include "tutorial/TutorialExecutions.h"

#include "core/Saves.h"

namespace Quavelo {

// Only records the unlock in the saves and starts nothing itself. The tutorial becomes pending
// through the stored flag, which the controller consults.
void UnlockTutorial::Execute() {
    Modules::Saves::Saves::SetTutorialUnlocked(_id);
}

bool IsTutorialCompleted::IsValid() const {
    // Read from the store on each call, so the answer follows later completions. A key that was
    // never written reads as 0 and gives false.
    return Modules::Saves::Saves::IsTutorialCompleted(_id);
}

void ReadContent(const platform::ContentReader& r, UnlockTutorial& e) {
    r.Field("id", e._id);
    r.Done();
}
void ReadContent(const platform::ContentReader& r, IsTutorialCompleted& c) {
    r.Field("id", c._id);
    r.Done();
}

void RegisterTutorialExecutions() {
    auto& executions = platform::TypeRegistry<ITutorialExecution>::Instance();
    // The Contains tests let this run again on every read of the tutorial data without registering
    // a name twice.
    if (!executions.Contains("Quavelo.UnlockTutorial"))
        executions.Register<UnlockTutorial>("Quavelo.UnlockTutorial");
    auto& conditions = platform::TypeRegistry<ITutorialCondition>::Instance();
    if (!conditions.Contains("Quavelo.IsTutorialCompleted"))
        conditions.Register<IsTutorialCompleted>("Quavelo.IsTutorialCompleted");
}

} // namespace Quavelo
