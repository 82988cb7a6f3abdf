// The pier house (and, through the hangar, the hangar): it sells the vehicle slots its settings
// list. Its marker shows while one of them can be bought, levelled or evolved now, and the
// bought building opens the house's vehicle screen.
#pragma once

#include "passages/ActiveHouseBaseComponent.h"
#include "ui/PanelIds.h"

#include <string>
#include <vector>

class PassageHousePierSettings;
class TransportDataController;

class ActiveHousePierComponent : public ActiveHouseBaseComponent {
public:
    // What the pier and hangar screens are opened with.
    struct PierHouseData {
        std::vector<TransportDataController*> TransportDatas;
        std::string Icon;
        // The runtime owning the vehicle data; the screens bind their items to it.
        PassageComponent* Passage = nullptr;
    };

    const ::PassageHousePierSettings* PassageHousePierSettings() const {
        return _passageHousePierSettings;
    }
    const std::vector<TransportDataController*>& PierTransportDatas() const {
        return _pierTransportDatas;
    }
    PierHouseData HouseData() const;

protected:
    void InitializeInternal() override;
    void DeinitializeInternal() override;
    void OnClickedInternal() override;
    bool IsSomethingAvailable() const override;
    virtual Modules::UI::PanelIds ScreenId() const {
        return Modules::UI::PanelIds::PassageHousePier;
    }

    const ::PassageHousePierSettings* _passageHousePierSettings = nullptr;
    std::vector<TransportDataController*> _pierTransportDatas;

private:
    void OnTransportUpgraded(TransportDataController* const&) { RefreshNotification(); }
};
