// Pier house: the vehicles it sells, its marker and its screen.
#include "passages/ActiveHousePierComponent.h"

#include "tutorial/TutorialEvents.h"

#include "passages/PassageComponent.h"
#include "passages/PassageHouseDataController.h"
#include "platform/log.h"
#include "ui/DataProvider.h"
#include "ui/UI.h"

#include <algorithm>

// Collects the passage's vehicles that this house sells, watches their upgrades and supplies them
// to the house's screen. The base class calls InitializeInternal after binding and
// DeinitializeInternal before a new binding or on destruction, which keeps subscriptions and the
// list in step. The vehicle pointers are not owned, so the methods check that the passage still
// exists before following them.
void ActiveHousePierComponent::InitializeInternal() {
    _pierTransportDatas.clear();
    PassageComponent* passage = Passage();
    PassageHouseDataController* data = PassageHouseComponent();
    if (passage == nullptr || data == nullptr) return;
    _passageHousePierSettings = dynamic_cast<const ::PassageHousePierSettings*>(&data->Settings());
    if (_passageHousePierSettings == nullptr) {
        platform::Log::Errorf("houses", "passage '{}': house '{}' has no vehicle list",
                              data->PassageId, data->Id());
        return;
    }
    const auto& ids = _passageHousePierSettings->TransportIds();
    // In vehicle-slot order, whatever order the house lists them in.
    for (const auto& transport : passage->TransportDataControllers()) {
        // If the house lists C then A and the passage holds A, B, C, the result is A, C.
        if (std::find(ids.begin(), ids.end(), transport->Transport.Id) == ids.end()) continue;
        _pierTransportDatas.push_back(transport.get());
        // Removing first keeps a single subscription even if the handler was already added.
        transport->OnUpgraded.Remove(this, &ActiveHousePierComponent::OnTransportUpgraded);
        transport->OnUpgraded.Add(this, &ActiveHousePierComponent::OnTransportUpgraded);
    }
}

void ActiveHousePierComponent::DeinitializeInternal() {
    // Once the passage is gone the vehicle pointers can't be relied on, so they are dropped
    // without being followed.
    if (Passage() != nullptr)
        for (TransportDataController* transport : _pierTransportDatas)
            transport->OnUpgraded.Remove(this, &ActiveHousePierComponent::OnTransportUpgraded);
    _pierTransportDatas.clear();
}

bool ActiveHousePierComponent::IsSomethingAvailable() const {
    if (Passage() == nullptr) return false;
    const double money = Money();
    const int level = ContinentLevel();
    // One vehicle that can be upgraded with the current money and level is enough, so the search
    // stops at the first.
    for (const TransportDataController* transport : _pierTransportDatas)
        if (transport->UpgradeAvailable(money, level)) return true;
    return false;
}

ActiveHousePierComponent::PierHouseData ActiveHousePierComponent::HouseData() const {
    PierHouseData data;
    data.TransportDatas = _pierTransportDatas;
    // Without a vehicle list in the settings, the icon keeps its default.
    if (_passageHousePierSettings != nullptr) data.Icon = _passageHousePierSettings->IconSprite();
    data.Passage = Passage();
    return data;
}

void ActiveHousePierComponent::OnClickedInternal() {
    Modules::UI::UI* ui = Modules::UI::UI::Instance();
    if (ui == nullptr || Passage() == nullptr) return;
    const Modules::UI::DataProvider provider(HouseData());
    // ScreenId() is virtual, so a derived house such as the hangar opens its own panel with the
    // same data.
    ui->Open(ScreenId(), &provider);
    // Raised after the screen has been requested, and not at all when the UI or the passage is
    // missing.
    Quavelo::TutorialEvents::OnHouseClicked.Raise();
}
