// TouchDetecter3D: makes a 3D object tappable. A pointer-up forwarded to it is a click unless the
// game screen is in a drag.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/ui/event_handlers.h"

class TouchDetecter3D : public platform::Component,
                        public platform::ui::IPointerDownHandler,
                        public platform::ui::IPointerUpHandler {
public:
    platform::Event<platform::ui::PointerEventData> OnClick;

    bool canTap() const { return _canTap; }

    void OnPointerDown(platform::ui::PointerEventData&) override {}
    void OnPointerUp(platform::ui::PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScreenBeginDrag(const platform::ui::PointerEventData&) { _canTap = false; }
    void OnScreenEndDrag(const platform::ui::PointerEventData&) { _canTap = true; }

    bool _canTap = true;
};
