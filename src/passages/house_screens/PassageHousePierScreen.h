// The vehicle screen of the pier house (and of the hangar): the house icon and one upgrade item
// per vehicle the house sells. Items beyond the house's vehicles are hidden, never bound.
#pragma once

#include "platform/handle.h"
#include "ui/GUIScreen.h"
#include "ui/IDataConsumer.h"

#include <string>
#include <vector>

namespace platform::ui {
class Button;
class Image;
} // namespace platform::ui
class GUIUpgradebleItem;
class PassageComponent;

class PassageHousePierScreen : public Modules::UI::GUIScreen, public Modules::UI::IDataConsumer {
public:
    struct Parts {
        // One node per item slot; its upgrade item view (a plain item when none is authored).
        std::vector<platform::GameObject*> transportItems;
        platform::ui::Image* iconImage = nullptr;
        platform::ui::Button* closeButton = nullptr;
    };

    PassageHousePierScreen(Parts parts, int panelId);

    void SetData(const Modules::UI::IDataProvider& dataProvider) override;
    void Close();

    // The item of slot i (null when out of range).
    GUIUpgradebleItem* Item(std::size_t i) const;
    std::size_t ItemCount() const { return _parts.transportItems.size(); }
    // Items bound by the last SetData.
    std::size_t BoundItems() const { return _boundItems; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Announced to the tutorial on every way out, while the screen's components still listen.
    void HideInternal() override;

private:
    Parts _parts;
    std::size_t _boundItems = 0;
    platform::ui::Button* _hooked = nullptr;
};
