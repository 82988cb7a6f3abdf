// The crew house: its marker shows while some crew member of the passage can be hired or
// levelled now, and the bought building opens the crew screen with the passage's crew.
#pragma once

#include "passages/ActiveHouseBaseComponent.h"

#include <vector>

class CrewMemberDataController;

class ActiveHouseCrewComponent : public ActiveHouseBaseComponent {
public:
    // What the crew screen is opened with.
    struct CrewHouseData {
        PassageComponent* Passage = nullptr;
        std::vector<CrewMemberDataController*> CrewMembers;
    };

protected:
    void InitializeInternal() override;
    void DeinitializeInternal() override;
    void OnClickedInternal() override;
    bool IsSomethingAvailable() const override;

private:
    void OnCrewUpgraded() { RefreshNotification(); }

    std::vector<CrewMemberDataController*> _crewMemberComponents;
};
