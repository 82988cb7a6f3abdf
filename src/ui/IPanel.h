// The contract of every screen and popup: its id, a show and a hide routine, and access to the
// components on its object.
#pragma once

#include "platform/component.h"
#include "platform/routine.h"

namespace Modules::UI {

class IPanel {
public:
    virtual ~IPanel() = default;

    virtual int Id() const = 0;
    // Both run synchronously up to their first wait.
    virtual platform::Routine Show() = 0;
    virtual platform::Routine Hide() = 0;
    // The component that carries this contract (its object is the panel's object).
    virtual platform::Component& PanelComponent() = 0;

    template <class T>
    T* GetComponent() {
        return PanelComponent().gameObject().GetComponent<T>();
    }
    platform::GameObject& PanelObject() { return PanelComponent().gameObject(); }
};

} // namespace Modules::UI
