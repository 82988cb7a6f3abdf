// GetScreenById.
#include "ui/ScreenUtils.h"

#include "platform/object.h"
#include "ui/GUIScreen.h"
#include "ui/UI.h"

namespace Utils {

// Searches the manager's descendants in order, so with duplicate ids the first match wins; null
// when none matches.
Modules::UI::GUIScreen* GetScreenById(const Modules::UI::UI& ui, int id) {
    for (auto* s : ui.gameObject().GetComponentsInChildren<Modules::UI::GUIScreen>(true))
        if (s->Id() == id) return s;
    return nullptr;
}

} // namespace Utils
