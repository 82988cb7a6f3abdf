// Panel: the generic panel of simple popups; Show and Hide switch its object at once.
#pragma once

#include "ui/IPanel.h"

namespace Modules::UI {

class Panel : public platform::Component, public IPanel {
public:
    Panel() = default;
    explicit Panel(int panelId) : _panelId(panelId) {}

    int Id() const override { return _panelId; }
    void SetId(int id) { _panelId = id; }
    platform::Routine Show() override;
    platform::Routine Hide() override;
    platform::Component& PanelComponent() override { return *this; }

private:
    int _panelId = 0;
};

} // namespace Modules::UI
