// NotificationPanel: a message popup. Its show and hide each take one frame; the message comes
// as a string through its data.
#pragma once

#include "ui/IDataConsumer.h"
#include "ui/IPanel.h"
#include "ui/PanelIds.h"

namespace platform::ui {
class Text;
}

namespace Modules::UI {

class NotificationPanel : public platform::Component, public IPanel, public IDataConsumer {
public:
    NotificationPanel() = default;
    explicit NotificationPanel(platform::ui::Text* text) : _text(text) {}

    int Id() const override { return _id; }
    platform::Routine Show() override;
    platform::Routine Hide() override;
    platform::Component& PanelComponent() override { return *this; }
    void SetData(const IDataProvider& dataProvider) override;

    void SetText(platform::ui::Text* text) { _text = text; }

private:
    int _id = ToInt(PanelIds::NotificationPanel);
    platform::ui::Text* _text = nullptr;
};

} // namespace Modules::UI
