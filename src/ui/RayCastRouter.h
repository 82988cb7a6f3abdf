// RayCastRouter: sits on the game screen and passes its pointer-down, pointer-up and drag on to
// the 3D scene through the raycast forwarder, announcing down and up first; drags are also
// announced to the tutorial, after they reach the scene.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/ui/event_handlers.h"

class RayCastRouter : public platform::Component,
                      public platform::ui::IPointerDownHandler,
                      public platform::ui::IPointerUpHandler,
                      public platform::ui::IDragHandler {
public:
    platform::Event<platform::ui::PointerEventData> PointerDown;
    platform::Event<platform::ui::PointerEventData> PointerUp;

    void OnPointerDown(platform::ui::PointerEventData& data) override;
    void OnPointerUp(platform::ui::PointerEventData& data) override;
    void OnDrag(platform::ui::PointerEventData& data) override;
};
