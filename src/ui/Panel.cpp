// Panel show and hide.
#include "ui/Panel.h"

#include "platform/object.h"

namespace Modules::UI {

platform::Routine Panel::Show() {
    gameObject().SetActive(true);
    co_return;
}

platform::Routine Panel::Hide() {
    gameObject().SetActive(false);
    co_return;
}

} // namespace Modules::UI
