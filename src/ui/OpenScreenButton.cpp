// OpenScreenButton click.
#include "ui/OpenScreenButton.h"

#include "ui/UI.h"

namespace Modules::UI {

// Opens the stored panel id through the UI instance, doing nothing when there is none.
void OpenScreenButton::OnClick() {
    if (UI* ui = UI::Instance()) ui->Open(_id, nullptr);
}

} // namespace Modules::UI
