// The logical runtime of one passage of a loaded continent, on screen or not: it binds the
// passage settings to the saved record, builds the crew, passage-wide upgrade, house and
// vehicle data, computes income per second, pays passive income while its continent is off
// screen, forwards delivery income while it is shown, and sells the passage.
#pragma once

#include "passages/CrewMemberDataController.h"
#include "passages/PassageLightHouseDataController.h"
#include "passages/PassageRecords.h"
#include "passages/PassageSettings.h"
#include "passages/PassageTransportUpgradesData.h"
#include "passages/TransportDataController.h"
#include "platform/component.h"
#include "platform/event.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ContinentComponent;

class PassageComponent : public platform::Component {
public:
    static constexpr float PASSIVE_INCOME_INTERVAL = 5.0f;

    // One house of the passage: its settings and the saved record (the lighthouse's is a
    // PassageLighthouse).
    struct PassageHouseData {
        const ::PassageHouseSettings* Settings = nullptr;
        std::shared_ptr<PassageHouse> Record;
        std::string PassageId;
        // The house's data controller (a PassageLightHouseDataController for the lighthouse).
        std::shared_ptr<PassageHouseDataController> Controller;
    };

    // Builds every element, creating missing records at their starting levels, and puts the
    // passage into the income mode its continent's visibility asks for: live when shown,
    // passive otherwise.
    void Initialize(const ::PassageSettings& passageSettings, std::shared_ptr<::Passage> passage,
                    ContinentComponent& continent, bool isActive);
    // Live (true) or passive (false); the same value again does nothing.
    void SetActive(bool isActive);
    // Stops both modes and every listener for good (the continent reset drops this runtime).
    void Detach();

    // Income per second from the records as they are now.
    double CalculateIncomePerSecond() const;
    // The same figure, kept until a purchase or level change of this passage (its events)
    // drops it: the passive payments and the views read this one every frame.
    double IncomePerSecond() const;
    // Pays the passage's price from the shared balance; false (nothing changed) when short or
    // already bought.
    bool Buy();

    const PassageTransportUpgradesData* GetGeneralUpgradeData(std::string_view id) const;
    PassageTransportUpgradesData* GetGeneralUpgradeData(std::string_view id);
    CrewMemberBase* GetCrewMemberById(const std::string& id) const;
    CrewMemberDataController* GetCrewMemberDataById(const std::string& id) const;
    PassageHouseData* GetPassageHouseById(const std::string& id);
    const PassageHouseData* GetPassageHouseById(const std::string& id) const;
    TransportDataController* GetTransportDataById(const std::string& id) const;
    // The lighthouse's controller; null when the passage has none.
    PassageLightHouseDataController* LighthouseDataController() const;
    // Something on this bought passage can be bought or taken now (the world-map card's badge).
    bool IsAnyUpgradeAvailable() const;

    const ::PassageSettings& PassageSettings() const { return *_passageSettings; }
    ::Passage& Passage() const { return *_passage; }
    const std::shared_ptr<::Passage>& PassageRecord() const { return _passage; }
    ContinentComponent* Continent() const { return _continent; }
    bool IsActive() const { return _isActive; }
    bool IsPassiveRunning() const;

    const std::vector<std::unique_ptr<CrewMemberDataController>>&
    CrewMemberDataControllers() const {
        return _crewMemberDataControllers;
    }
    const std::vector<std::unique_ptr<TransportDataController>>& TransportDataControllers() const {
        return _transportDataControllers;
    }
    const std::vector<std::unique_ptr<PassageTransportUpgradesData>>& GeneralUpgradesDatas() const {
        return _generalUpgradesDatas;
    }
    std::vector<PassageHouseData>& PassageHouses() { return _passageHouses; }
    const std::vector<PassageHouseData>& PassageHouses() const { return _passageHouses; }

    platform::Event<PassageComponent*, double> OnMoneyRecieved;
    platform::Event<PassageComponent*> OnBought;
    // Raised first thing when the runtime is destroyed, so views built on its data (the
    // passage scene) can go before the data does.
    platform::Event<PassageComponent*> OnDestroying;

    // Set and cleared by the upgrade buttons; kept for them.
    PassageTransportUpgradesData* VideoPassageTransportUpgrade = nullptr;

protected:
    void OnDestroy() override;

private:
    static platform::Routine PassiveIncomeRoutine(PassageComponent* self);
    void StartPassive();
    void StopPassive();
    void OnPassageMoneyRecieved(const std::string& passageId, const double& money);
    void OnTransportUpgraded(TransportDataController* const& transport);
    void OnGeneralUpgraded(PassageTransportUpgradesData* const& upgrade);
    void InvalidateIncome();

    const ::PassageSettings* _passageSettings = nullptr;
    std::shared_ptr<::Passage> _passage;
    ContinentComponent* _continent = nullptr;
    std::vector<std::unique_ptr<CrewMemberDataController>> _crewMemberDataControllers;
    std::vector<std::unique_ptr<CrewMemberBase>> _crewMembers;
    std::vector<std::unique_ptr<PassageTransportUpgradesData>> _generalUpgradesDatas;
    std::vector<PassageHouseData> _passageHouses;
    std::vector<std::unique_ptr<TransportDataController>> _transportDataControllers;
    platform::RoutineHandle _passiveIncomeCoroutine;
    // What the income formula reads, looked up once at set-up.
    const PassageTransportUpgradesData* _incomeUpgrade = nullptr;
    const PassageTransportUpgradesData* _capacityUpgrade = nullptr;
    const PassageTransportUpgradesData* _durationUpgrade = nullptr;
    double _baseIncomePerSecond = 0.0;
    mutable double _incomePerSecond = 0.0;
    mutable bool _incomeKnown = false;
    bool _isActive = false;
    bool _initialized = false;
    bool _subscribed = false;
    bool _detached = false;
};
