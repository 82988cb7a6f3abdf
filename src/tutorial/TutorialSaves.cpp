// The tutorial-key helpers of Saves that take an id: the key carries the id's member name. The
// keys are built once, so the controller's checks read the store without making strings.
#include "core/Saves.h"
#include "platform/prefs.h"
#include "tutorial/TutorialID.h"

#include <array>
#include <string>

namespace Modules::Saves {
namespace {
struct TutorialKeys {
    std::array<std::string, TUTORIAL_ID_NAMES.size()> locked;
    std::array<std::string, TUTORIAL_ID_NAMES.size()> completed;
};

const TutorialKeys& Keys() {
    static const TutorialKeys keys = [] {
        TutorialKeys k;
        for (std::size_t i = 0; i < TUTORIAL_ID_NAMES.size(); ++i) {
            k.locked[i] = std::string(Saves::TutorialLockedKey) + std::string(TUTORIAL_ID_NAMES[i]);
            k.completed[i] =
                std::string(Saves::TutorialCompletedKey) + std::string(TUTORIAL_ID_NAMES[i]);
        }
        return k;
    }();
    return keys;
}

std::size_t Slot(TutorialID id) {
    return static_cast<std::size_t>(id);
}
} // namespace

void Saves::SetTutorialUnlocked(TutorialID id) {
    SetTutorialUnlocked(std::string(TutorialIDName(id)));
}
void Saves::SetTutorialCompleted(TutorialID id) {
    SetTutorialCompleted(std::string(TutorialIDName(id)));
}
bool Saves::IsTutorialUnlocked(TutorialID id) {
    return platform::PrefsStore::Instance().GetInt(Keys().locked[Slot(id)], 0) == 1;
}
bool Saves::IsTutorialCompleted(TutorialID id) {
    return platform::PrefsStore::Instance().GetInt(Keys().completed[Slot(id)], 0) == 1;
}

} // namespace Modules::Saves
