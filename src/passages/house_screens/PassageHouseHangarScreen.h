// The hangar's vehicle screen: the pier house's screen under its own panel id.
#pragma once

#include "passages/house_screens/PassageHousePierScreen.h"

class PassageHouseHangarScreen : public PassageHousePierScreen {
public:
    explicit PassageHouseHangarScreen(Parts parts)
        : PassageHousePierScreen(std::move(parts),
                                 Modules::UI::ToInt(Modules::UI::PanelIds::PassageHouseHangar)) {}
};
