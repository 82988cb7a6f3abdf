// The marker prop of a house: hidden when the house is bound; the house controller shows it.
#pragma once

#include "passages/house_screens/HouseObjectBase.h"

class HouseObjectNotification : public HouseObjectBase {
public:
    void Initialize(PassageHouseDataController& data) override;

    platform::GameObject* _notificationObject = nullptr;
};
