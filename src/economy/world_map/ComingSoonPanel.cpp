// The coming-soon notice.
#include "economy/world_map/ComingSoonPanel.h"

#include "platform/object.h"
#include "platform/ui/button.h"

// Switches the notice's root object on and off and reports each change through a static event. The
// close button only raises OnClosed; the notice stays up until Hide is called.
void ComingSoonPanel::OnEnable() {
    if (_closeButton != nullptr) _closeButton->onClick.Add(this, "close", [] { OnClosed.Raise(); });
}

void ComingSoonPanel::OnDisable() {
    if (_closeButton != nullptr) _closeButton->onClick.Remove(this, "close");
}

void ComingSoonPanel::Show() {
    if (_rootObject != nullptr && !_rootObject->activeSelf()) _rootObject->SetActive(true);
    // Raised even if the root was already active.
    OnActiveChange.Raise(true);
}

void ComingSoonPanel::Hide() {
    if (_rootObject != nullptr && _rootObject->activeSelf()) _rootObject->SetActive(false);
    OnActiveChange.Raise(false);
}

bool ComingSoonPanel::IsShown() const {
    return _rootObject != nullptr && _rootObject->activeInHierarchy();
}
