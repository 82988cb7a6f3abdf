// GUIScreen show and hide.
#include "ui/GUIScreen.h"

#include "platform/object.h"

namespace Modules::UI {

// Each routine runs its hook first, then switches the object; Hide raises the shared OnPanelClosed
// last, so listeners find the object already inactive.
platform::Event<PanelIds> GUIScreen::OnPanelClosed;

platform::Routine GUIScreen::Show() {
    ShowInternal();
    gameObject().SetActive(true);
    co_return;
}

platform::Routine GUIScreen::Hide() {
    HideInternal();
    gameObject().SetActive(false);
    OnPanelClosed.Raise(static_cast<PanelIds>(_panelId));
    co_return;
}

} // namespace Modules::UI
