// The crew icon follows the member it is bound to.
#include "ui/GUICrewIcon.h"

#include "passages/CrewMemberDataController.h"
#include "platform/ui/image.h"

void GUICrewIcon::UpdateDataInternal() {
    auto* crew = dynamic_cast<CrewMemberDataController*>(Controller());
    if (crew != nullptr && _image != nullptr) _image->sprite = crew->Settings.IconSprite();
}
