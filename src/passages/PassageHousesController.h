// The houses of one passage scene: binds every house below it to the house data of the
// passage's runtime and forwards the continent's money and level changes to them.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

#include <vector>

class ContinentComponent;
class IPassageHouseController;
class PassageComponent;

class PassageHousesController : public platform::Component {
public:
    // Called by the passage scene's logic once the runtime is linked.
    void Initialize(PassageComponent& passage);
    const std::vector<IPassageHouseController*>& PassageHouseControllers() const {
        return _passageHouseControllers;
    }
    // The house controller with that house id, or null.
    IPassageHouseController* Find(const std::string& houseId) const;

    void OnDestroy() override { Unlisten(); }

private:
    void Unlisten();
    void OnMoneyChanged(const double& money);
    void OnLevelChanged(const int& level);

    platform::Ref<ContinentComponent> _continentComponent;
    std::vector<IPassageHouseController*> _passageHouseControllers;
    bool _listening = false;
};
