// Pier and hangar screen: binding the items to the house's vehicles.
#include "passages/house_screens/PassageHousePierScreen.h"

#include "tutorial/TutorialEvents.h"

#include "passages/ActiveHousePierComponent.h"
#include "passages/PassageComponent.h"
#include "passages/upgrade_panel/GUIUpgradebleItem.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/UI.h"

#include <algorithm>

// SetData pairs item slots with the house's vehicles by index, hides the slots left over and
// records how many were bound. The item views are found, or added, through Item at that moment.
// The close button, listened to while the screen is enabled, only asks the UI for the main panel;
// the tutorial's notice comes from HideInternal instead.
PassageHousePierScreen::PassageHousePierScreen(Parts parts, int panelId)
    : GUIScreen(panelId), _parts(std::move(parts)) {}

GUIUpgradebleItem* PassageHousePierScreen::Item(std::size_t i) const {
    // An index past the end and an empty slot both give null.
    if (i >= _parts.transportItems.size() || _parts.transportItems[i] == nullptr) return nullptr;
    platform::GameObject& node = *_parts.transportItems[i];
    if (auto* item = node.GetComponent<GUIUpgradebleItem>()) return item;
    return node.AddComponent<GUIUpgradebleItem>();
}

void PassageHousePierScreen::SetData(const Modules::UI::IDataProvider& dataProvider) {
    const auto data = dataProvider.GetData<ActiveHousePierComponent::PierHouseData>();
    if (_parts.iconImage != nullptr) {
        // A house without an authored icon shows none rather than a blank tile.
        platform::GameObject& icon = _parts.iconImage->gameObject();
        // The two sides are equal just when the state is wrong: active without an icon, or
        // inactive with one.
        if (icon.activeSelf() == data.Icon.empty()) icon.SetActive(!data.Icon.empty());
        if (!data.Icon.empty()) _parts.iconImage->sprite = data.Icon;
    }
    const std::size_t items = _parts.transportItems.size();
    const std::size_t vehicles = data.TransportDatas.size();
    // With 3 items and 5 vehicles, 3 are bound and two vehicles get no item; with 5 items and 3
    // vehicles, slots 3 and 4 are hidden.
    const std::size_t bound = std::min(items, vehicles);
    if (items != vehicles) {
        platform::Log::Warningf(
            "houses", "screen {} on passage '{}': {} vehicles for {} items; {} bound", Id(),
            data.Passage != nullptr ? data.Passage->PassageSettings().PassageId()
                                    : std::string("?"),
            vehicles, items, bound);
    }
    for (std::size_t i = 0; i < items; ++i) {
        platform::GameObject* node = _parts.transportItems[i];
        // The index still advances, so vehicle i stays with slot i.
        if (node == nullptr) continue;
        // Cannot be null here: the index is in range and the node was tested.
        GUIUpgradebleItem* item = Item(i);
        if (i < bound) {
            // An earlier house with fewer vehicles may have hidden this slot.
            if (!node->activeSelf()) node->SetActive(true);
            item->Initialize(data.TransportDatas[i], data.Passage);
        } else {
            // Unbound first, so its buttons stop listening before they hide.
            item->Initialize(nullptr, nullptr);
            if (node->activeSelf()) node->SetActive(false);
        }
    }
    _boundItems = bound;
}

void PassageHousePierScreen::Close() {
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->Open(Modules::UI::PanelIds::Main);
}

void PassageHousePierScreen::OnEnable() {
    if (_hooked != nullptr) _hooked->onClick.Remove(this, &PassageHousePierScreen::Close);
    _hooked = _parts.closeButton;
    if (_hooked != nullptr) _hooked->onClick.Add(this, &PassageHousePierScreen::Close);
}

void PassageHousePierScreen::HideInternal() {
    Quavelo::TutorialEvents::OnPanelClosed.Raise();
}

void PassageHousePierScreen::OnDisable() {
    // Taken off the remembered button, then forgotten, so the next enable hooks afresh.
    if (_hooked != nullptr) _hooked->onClick.Remove(this, &PassageHousePierScreen::Close);
    _hooked = nullptr;
}
