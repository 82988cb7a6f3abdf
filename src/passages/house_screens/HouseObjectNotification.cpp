// House marker prop.
#include "passages/house_screens/HouseObjectNotification.h"

#include "platform/object.h"

// Binding switches the marker object off, whatever state it was in; without one, nothing changes.
void HouseObjectNotification::Initialize(PassageHouseDataController& data) {
    HouseObjectBase::Initialize(data);
    if (_notificationObject != nullptr) _notificationObject->SetActive(false);
}
