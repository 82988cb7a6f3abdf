// The runtime of one created continent for the whole run: it owns the continent's data
// controller, continent upgrades, boosters and one passage runtime per displayed passage,
// books each passage's money into the shared balance and the continent's experience, reveals
// passages as the level rises or passages are bought, and resets the continent's progress.
#pragma once

#include "economy/ContinentDataController.h"
#include "passages/PassageConditions.h"
#include "platform/component.h"
#include "platform/event.h"

#include <memory>
#include <vector>

class PassageComponent;
class ContinentBoostersController;

class ContinentComponent : public platform::Component {
public:
    // Once, right after creation. `record` and `world` are kept alive by this component for as
    // long as it and its passages exist.
    void Initialize(std::shared_ptr<Continent> record, std::shared_ptr<Quavelo::World> world,
                    const ContinentSettings& settings);

    void InitializeUpgrades();
    void InitializePassages() { CheckPassages(); }
    // Adds a runtime for every passage that has a record or is displayed now; never twice.
    void CheckPassages();
    std::shared_ptr<Passage> CreatePassage(const PassageSettings& passageSettings);

    // Shows or hides the continent: every passage goes live or passive with it.
    void SetActive(bool isActive);
    bool IsActive() const { return _isActive; }

    // Back to level 1: boosters retired, passages rebuilt from fresh records, the reset
    // counter raised. Money and continent upgrades stay.
    void ResetProgress();

    // The sum over the passages from their records as they are now.
    double CalculateIncomePerSecond() const;
    // The same sum from the passages' kept figures; dropped when a passage's income changes
    // or the passage set does (reveal, reset).
    double IncomePerSecond() const;
    void InvalidateIncome() { _incomeKnown = false; }
    double OfflineReward() const;
    double CalculateOfflineRewardForTime(double seconds) const;

    const std::vector<PassageComponent*>& ActivePassages() const { return _activePassages; }
    PassageComponent* FindPassage(const std::string& passageId) const;
    ::ContinentDataController& ContinentDataController() const { return *_continentDataController; }
    const ContinentSettings& Settings() const {
        return _continentDataController->ContinentSettings;
    }
    Continent& Record() const { return *_record; }
    double Price() const { return Settings().Price(); }
    // The condition view passage settings test against.
    IContinentConditionView& ConditionView() { return _conditionView; }
    ContinentBoostersController* BoostersController() const { return _continentBoostersController; }

    platform::Event<> OnPassageBought;
    platform::Event<int> OnContinentLevelChanged;

protected:
    void OnDestroy() override;

private:
    class ConditionViewImpl : public IContinentConditionView {
    public:
        explicit ConditionViewImpl(ContinentComponent& owner) : _owner(owner) {}
        int Level() const override;
        const Passage* FindPassage(const std::string& passageId) const override;
        double Money() const override;
        void SetMoney(double value) override;

    private:
        ContinentComponent& _owner;
    };

    void OnPassageMoneyRecieved(PassageComponent* const& passage, const double& money);
    void OnPassageBoughtHandler(PassageComponent* const& passage);
    void OnLevelUp(const int& level);
    void Unlisten(PassageComponent& passage);

    std::shared_ptr<Continent> _record;
    std::shared_ptr<Quavelo::World> _world;
    std::unique_ptr<::ContinentDataController> _continentDataController;
    ContinentBoostersController* _continentBoostersController = nullptr;
    std::vector<PassageComponent*> _activePassages;
    ConditionViewImpl _conditionView{*this};
    bool _isActive = false;
    mutable double _incomePerSecond = 0.0;
    mutable bool _incomeKnown = false;
};
