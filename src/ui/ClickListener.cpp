// Button subscription of click listeners.
#include "ui/ClickListener.h"

#include "platform/object.h"
#include "platform/ui/button.h"

namespace Modules::UI {

// Removes before adding, so a repeated enable cannot make one click act twice. HandleClick
// forwards to the subclass's OnClick; without a Button nothing is subscribed.
void ClickListener::OnEnable() {
    if (auto* b = GetComponent<platform::ui::Button>()) {
        b->onClick.Remove(this, &ClickListener::HandleClick);
        b->onClick.Add(this, &ClickListener::HandleClick);
    }
}

void ClickListener::OnDisable() {
    if (auto* b = GetComponent<platform::ui::Button>())
        b->onClick.Remove(this, &ClickListener::HandleClick);
}

} // namespace Modules::UI
