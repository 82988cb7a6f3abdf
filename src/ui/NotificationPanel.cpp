// NotificationPanel behaviour.
#include "ui/NotificationPanel.h"

#include "platform/log.h"
#include "platform/ui/text.h"

#include <string>

namespace Modules::UI {

// Showing and hiding only wait for the next frame and do not switch the object; the visible work
// is in SetData, which writes the message and logs it.
platform::Routine NotificationPanel::Show() {
    co_await platform::NextFrame{};
}

platform::Routine NotificationPanel::Hide() {
    co_await platform::NextFrame{};
}

void NotificationPanel::SetData(const IDataProvider& dataProvider) {
    auto message = dataProvider.GetData<std::string>();
    // An empty message leaves the previous text standing.
    if (message.empty() || _text == nullptr) return;
    _text->SetText(message);
    platform::Log::Info("NotificationPanel", message);
}

} // namespace Modules::UI
