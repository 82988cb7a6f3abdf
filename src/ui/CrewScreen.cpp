// Binding the crew items to a passage's members, and the close button.
#include "ui/CrewScreen.h"

#include "passages/ActiveHouseCrewComponent.h"
#include "passages/CrewMemberDataController.h"
#include "passages/PassageComponent.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "ui/GUICrewInfoItem.h"
#include "ui/UI.h"

#include <algorithm>

namespace {
constexpr const char* TAG = "CrewScreen";
}

CrewScreen::CrewScreen(Parts parts)
    : Modules::UI::GUIScreen(Modules::UI::ToInt(Modules::UI::PanelIds::CrewScreen)),
      _parts(std::move(parts)) {}

// The crew house's data wins when it names a passage, since its crew list may differ from the
// passage's own. Otherwise the plain passage pointer is used.
void CrewScreen::SetData(const Modules::UI::IDataProvider& dataProvider) {
    const auto house = dataProvider.GetData<ActiveHouseCrewComponent::CrewHouseData>();
    if (house.Passage != nullptr)
        SetCrew(house.Passage, house.CrewMembers);
    else
        SetPassage(dataProvider.GetData<PassageComponent*>());
}

// Collects plain pointers to controllers the passage keeps owning. A null passage leads to an
// empty list, which hides the items.
void CrewScreen::SetPassage(PassageComponent* passage) {
    std::vector<CrewMemberDataController*> crew;
    if (passage != nullptr)
        for (const auto& member : passage->CrewMemberDataControllers())
            crew.push_back(member.get());
    SetCrew(passage, crew);
}

void CrewScreen::SetCrew(PassageComponent* passage,
                         const std::vector<CrewMemberDataController*>& crew) {
    _passage = passage;
    const std::size_t items = _parts.gUICrewInfoItems.size();
    // Without a passage the crew list is ignored, so no item is bound to members of an unknown
    // passage.
    const std::size_t members = passage != nullptr ? crew.size() : 0;
    if (passage == nullptr)
        platform::Log::Warningf(TAG, "screen {} opened without a passage; items hidden", Id());
    else if (items != members)
        platform::Log::Warningf(TAG,
                                "screen {}: passage {} has {} crew members for {} items; "
                                "showing {}",
                                Id(), passage->Passage().Id, members, items,
                                std::min(items, members));
    // Items and members are matched by index. With 4 items and 3 members, items 0 to 2 are bound
    // and item 3 is hidden. A null item is skipped but still uses up its index, so the member at
    // that place is not shown.
    for (std::size_t i = 0; i < items; ++i) {
        GUICrewInfoItem* item = _parts.gUICrewInfoItems[i];
        if (item == nullptr) continue;
        const bool bound = i < members && crew[i] != nullptr;
        item->gameObject().SetActive(bound);
        // Hidden items are initialised with nulls as well, so they are not left bound to the crew
        // of a passage shown earlier.
        item->Initialize(bound ? crew[i] : nullptr, bound ? passage : nullptr);
    }
}

void CrewScreen::OnEnable() {
    // The flag keeps a repeated enable from adding a second handler. It is set only when a close
    // button exists, which is why OnDisable can use the button without checking it.
    if (_listening || _parts.closeButton == nullptr) return;
    _parts.closeButton->onClick.Add(this, "close", [this] { OnCloseClicked(); });
    _listening = true;
}

void CrewScreen::OnDisable() {
    if (!_listening) return;
    _parts.closeButton->onClick.Remove(this, "close");
    _listening = false;
}

void CrewScreen::OnCloseClicked() {
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->Open(Modules::UI::PanelIds::Main);
}
