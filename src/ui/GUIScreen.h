// GUIScreen: the base of the game's screens. Show and Hide run their hooks and switch the
// object at once; hiding announces the screen as closed.
#pragma once

#include "platform/event.h"
#include "ui/IPanel.h"
#include "ui/PanelIds.h"

namespace Modules::UI {

class GUIScreen : public platform::Component, public IPanel {
public:
    GUIScreen() = default;
    explicit GUIScreen(int panelId) : _panelId(panelId) {}

    int Id() const override { return _panelId; }
    void SetPanelId(int id) { _panelId = id; }
    platform::Routine Show() override;
    platform::Routine Hide() override;
    platform::Component& PanelComponent() override { return *this; }

    static platform::Event<PanelIds> OnPanelClosed;

protected:
    virtual void ShowInternal() {}
    virtual void HideInternal() {}

    int _panelId = 0;
};

} // namespace Modules::UI
