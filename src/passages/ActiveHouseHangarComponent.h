// The hangar: a pier house for the passage's hangar vehicles that opens the hangar screen.
// Buying it delivers its first vehicle at level 1 (the purchase function does that).
#pragma once

#include "passages/ActiveHousePierComponent.h"

class ActiveHouseHangarComponent : public ActiveHousePierComponent {
public:
    const std::vector<TransportDataController*>& HangarTransportDatas() const {
        return _pierTransportDatas;
    }

protected:
    Modules::UI::PanelIds ScreenId() const override {
        return Modules::UI::PanelIds::PassageHouseHangar;
    }
};
