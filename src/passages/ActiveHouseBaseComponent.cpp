// House controller base: props, purchase through the purchase functions, marker refresh.
#include "passages/ActiveHouseBaseComponent.h"

#include "economy/ContinentComponent.h"
#include "economy/Purchases.h"
#include "passages/PassageComponent.h"
#include "passages/house_screens/HouseObjectBase.h"
#include "platform/log.h"
#include "platform/object.h"
#include "ui/HouseCameraFraming.h"

// Binds a house in the scene to its passage and data, then passes purchases, clicks, level changes
// and money changes on to its props and to the hooks of derived houses. Binding again first calls
// DeinitializeInternal while the old passage is still set, so a derived house can unsubscribe from
// it. Props are initialized before InitializeInternal, and the marker is refreshed last because
// its answer may depend on what that hook collected. Later calls reach the passage through a Ref
// and do nothing once it is gone.
void ActiveHouseBaseComponent::Initialize(PassageComponent& passage,
                                          PassageHouseDataController& data) {
    if (_initialized) DeinitializeInternal();
    _passage = &passage;
    _passageHouseComponent = &data;
    _houseObjects = gameObject().GetComponentsInChildren<IHouseObject>(true);
    for (IHouseObject* prop : _houseObjects) prop->Initialize(data);
    _initialized = true;
    InitializeInternal();
    RefreshNotification();
}

PassageHouseDataController* ActiveHouseBaseComponent::PassageHouseComponent() const {
    // The data pointer is a bare one, so it is handed out only while the passage Ref still
    // resolves.
    return _passage.Get() != nullptr ? _passageHouseComponent : nullptr;
}

ContinentComponent* ActiveHouseBaseComponent::Continent() const {
    PassageComponent* passage = _passage.Get();
    return passage != nullptr ? passage->Continent() : nullptr;
}

double ActiveHouseBaseComponent::Money() const {
    const ContinentComponent* continent = Continent();
    // Without a continent the money reads as 0, as does the level below.
    return continent != nullptr ? continent->ContinentDataController().Money() : 0.0;
}

int ActiveHouseBaseComponent::ContinentLevel() const {
    const ContinentComponent* continent = Continent();
    return continent != nullptr ? continent->Record().Level : 0;
}

void ActiveHouseBaseComponent::OnTryBought() {
    PassageComponent* passage = _passage.Get();
    ContinentComponent* continent = Continent();
    if (passage == nullptr || continent == nullptr || _passageHouseComponent == nullptr) return;
    // A refused purchase stops here, before any prop, hook or listener hears of it.
    if (!Purchases::BuyHouse(*continent, *passage, _passageHouseID)) return;
    for (IHouseObject* prop : _houseObjects) prop->OnHouseBought();
    OnBoughtInternal();
    RefreshNotification();
    // Raised last, so listeners find the props and the marker already updated.
    OnBought.Raise(this);
}

void ActiveHouseBaseComponent::OnHouseClicked() {
    PassageHouseDataController* data = PassageHouseComponent();
    // An unbought house ignores clicks on the building; buying goes through OnTryBought.
    if (data == nullptr || !data->IsBought()) return;
    OnClickedInternal();
    if (auto* framing = HouseCameraFraming::Instance())
        framing->FrameForOpenPanel(transform().position());
}

void ActiveHouseBaseComponent::OnContinentLevelChanged(int level) {
    if (PassageHouseComponent() == nullptr) return;
    for (IHouseObject* prop : _houseObjects) prop->OnContinentLevelChanged(level);
    RefreshNotification();
}

void ActiveHouseBaseComponent::OnContinentMoneyChanged(double money) {
    if (PassageHouseComponent() == nullptr) return;
    for (IHouseObject* prop : _houseObjects) prop->OnContinentMoneyAmountChanged(money);
    RefreshNotification();
}

bool ActiveHouseBaseComponent::IsNotificationShown() const {
    // Reads the marker's own flag, so it can be true while a parent is inactive.
    return _notificationObject != nullptr && _notificationObject->activeSelf();
}

void ActiveHouseBaseComponent::RefreshNotification() {
    if (_notificationObject == nullptr) return;
    const PassageHouseDataController* data = PassageHouseComponent();
    // The order matters: IsSomethingAvailable is asked only for a bound and bought house.
    const bool shown = data != nullptr && data->IsBought() && IsSomethingAvailable();
    // Money changes call this repeatedly, so SetActive is used only when the state really changes.
    if (_notificationObject->activeSelf() != shown) _notificationObject->SetActive(shown);
}

void ActiveHouseBaseComponent::OnDestroy() {
    if (_initialized) DeinitializeInternal();
    _initialized = false;
}
