// Base of components that act on their object's Button click: listens while enabled.
#pragma once

#include "platform/component.h"

namespace Modules::UI {

class ClickListener : public platform::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnClick() = 0;

private:
    void HandleClick() { OnClick(); }
};

} // namespace Modules::UI
