// Crew house: marker over the passage's crew, and the crew screen.
#include "passages/ActiveHouseCrewComponent.h"

#include "passages/PassageComponent.h"
#include "ui/DataProvider.h"
#include "ui/UI.h"

// Collects the passage's crew controllers, marks the house when one can be upgraded with the money
// and level at hand, and opens the crew screen with the same list. Binding fills the list and
// subscribes to each member's upgrades; unbinding reverses both. The pointers are borrowed from
// the passage, so they must not be used after it is gone.
void ActiveHouseCrewComponent::InitializeInternal() {
    _crewMemberComponents.clear();
    PassageComponent* passage = Passage();
    if (passage == nullptr) return;
    for (const auto& crew : passage->CrewMemberDataControllers()) {
        _crewMemberComponents.push_back(crew.get());
        // Removing first keeps a single subscription if this one is already present.
        crew->OnUpgraded.Remove(this, &ActiveHouseCrewComponent::OnCrewUpgraded);
        crew->OnUpgraded.Add(this, &ActiveHouseCrewComponent::OnCrewUpgraded);
    }
}

void ActiveHouseCrewComponent::DeinitializeInternal() {
    // The controllers go with their runtime; with the runtime gone there is nothing to leave.
    if (Passage() != nullptr)
        for (CrewMemberDataController* crew : _crewMemberComponents)
            crew->OnUpgraded.Remove(this, &ActiveHouseCrewComponent::OnCrewUpgraded);
    _crewMemberComponents.clear();
}

bool ActiveHouseCrewComponent::IsSomethingAvailable() const {
    if (Passage() == nullptr) return false;
    const double money = Money();
    const int level = ContinentLevel();
    for (const CrewMemberDataController* crew : _crewMemberComponents)
        if (crew->UpgradeAvailable(money, level)) return true;
    return false;
}

void ActiveHouseCrewComponent::OnClickedInternal() {
    Modules::UI::UI* ui = Modules::UI::UI::Instance();
    if (ui == nullptr) return;
    // Passage() resolves here when the call comes through OnHouseClicked, which stops if the
    // passage is gone.
    const Modules::UI::DataProvider provider(CrewHouseData{Passage(), _crewMemberComponents});
    ui->Open(Modules::UI::PanelIds::CrewScreen, &provider);
}
