// The crew icon follows the member it is bound to.
#include "ui/GUICrewIcon.h"

#include "passages/CrewMemberDataController.h"
#include "platform/ui/image.h"

void GUICrewIcon::UpdateDataInternal() {
    auto* crew = dynamic_cast<CrewMemberDataController*>(Controller());
    // Settings without a sprite name keep the layout's own picture.
    if (crew != nullptr && _image != nullptr && !crew->Settings.IconSprite().empty())
        _image->sprite = crew->Settings.IconSprite();
}
