// Passage houses controller: binding and the continent's change forwarding.
#include "passages/PassageHousesController.h"

#include "economy/ContinentComponent.h"
#include "passages/IPassageHouseController.h"
#include "passages/PassageComponent.h"
#include "platform/log.h"
#include "platform/object.h"
#include "tutorial/TutorialEvents.h"

// Binds the houses below this object to one passage's house data, then relays the continent's
// money and level changes to them. Initialize collects the controllers, matches each by house id,
// subscribes to the continent and raises the init event last, so its listeners run after the
// matched houses are bound. The list it fills is what Find and both relay handlers walk. Unlisten
// undoes the subscriptions, both before a rebind and on destruction.
void PassageHousesController::Initialize(PassageComponent& passage) {
    // Subscriptions from an earlier call go first, while _continentComponent still refers to the
    // continent they were made on.
    Unlisten();
    _passageHouseControllers = gameObject().GetComponentsInChildren<IPassageHouseController>(true);
    for (IPassageHouseController* house : _passageHouseControllers) {
        const std::string& id = house->PassageHouse().PassageHouseID();
        PassageComponent::PassageHouseData* data = passage.GetPassageHouseById(id);
        if (data == nullptr || !data->Controller) {
            platform::Log::Errorf("houses",
                                  "passage '{}' has no house '{}'; its building stays idle",
                                  passage.PassageSettings().PassageId(), id);
            // The list holds interface pointers, so a cross-cast to the component is needed to
            // reach the game object.
            if (auto* component = dynamic_cast<platform::Component*>(house))
                component->gameObject().SetActive(false);
            continue;
        }
        house->Initialize(passage, *data->Controller);
    }
    ContinentComponent* continent = passage.Continent();
    _continentComponent = continent;
    if (continent != nullptr) {
        continent->ContinentDataController().OnMoneyAmountChanged.Add(
            this, &PassageHousesController::OnMoneyChanged);
        continent->OnContinentLevelChanged.Add(this, &PassageHousesController::OnLevelChanged);
        _listening = true;
    }
    // The house-hiding tutorial matches this against its own passage, so it names the passage.
    Quavelo::TutorialEvents::OnPassageHousesControllerInit.Raise(
        passage.PassageSettings().PassageId());
}

// Linear search by id; the first match wins, and houses left idle by Initialize are found too.
IPassageHouseController* PassageHousesController::Find(const std::string& houseId) const {
    for (IPassageHouseController* house : _passageHouseControllers)
        if (house->PassageHouse().PassageHouseID() == houseId) return house;
    return nullptr;
}

// The flag turns a repeated call into a no-op. When the reference yields null there is no event to
// remove from, and the flag is cleared all the same.
void PassageHousesController::Unlisten() {
    if (!_listening) return;
    _listening = false;
    if (ContinentComponent* continent = _continentComponent.Get()) {
        continent->ContinentDataController().OnMoneyAmountChanged.Remove(
            this, &PassageHousesController::OnMoneyChanged);
        continent->OnContinentLevelChanged.Remove(this, &PassageHousesController::OnLevelChanged);
    }
}

void PassageHousesController::OnMoneyChanged(const double& money) {
    for (IPassageHouseController* house : _passageHouseControllers)
        house->OnContinentMoneyChanged(money);
}

void PassageHousesController::OnLevelChanged(const int& level) {
    for (IPassageHouseController* house : _passageHouseControllers)
        house->OnContinentLevelChanged(level);
}
