// The tutorial-key helpers of Saves that take an id: the key carries the id's member name.
#include "core/Saves.h"
#include "tutorial/TutorialID.h"

namespace Modules::Saves {

void Saves::SetTutorialUnlocked(TutorialID id) {
    SetTutorialUnlocked(std::string(TutorialIDName(id)));
}
void Saves::SetTutorialCompleted(TutorialID id) {
    SetTutorialCompleted(std::string(TutorialIDName(id)));
}
bool Saves::IsTutorialUnlocked(TutorialID id) {
    return IsTutorialUnlocked(std::string(TutorialIDName(id)));
}
bool Saves::IsTutorialCompleted(TutorialID id) {
    return IsTutorialCompleted(std::string(TutorialIDName(id)));
}

} // namespace Modules::Saves
