// Everything fixed about one passage at design time: conditions, passage-wide upgrades, crew,
// houses, vehicle slots, price, income base and experience window.
#pragma once

#include "events/PassageEventSettings.h"
#include "passages/CrewMemberSettings.h"
#include "passages/FerriesUpgradeSettings.h"
#include "passages/PassageConditions.h"
#include "passages/PassageHouseSettings.h"
#include "passages/PassageTransportSettings.h"
#include "platform/content_json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace PassageIds {
// Holds the authored data of one passage and hands it out by const reference or by value. The free
// function ReadContent writes the public underscore fields directly, and game code then reads them
// through the accessors and the condition checks. References obtained here live only as long as
// the settings object. The object owns its conditions, houses, crew and events through unique_ptr,
// so it can't be copied.
inline constexpr const char* PASSAGE_1 = "passage_1";
inline constexpr const char* PASSAGE_2 = "passage_2";
inline constexpr const char* PASSAGE_3 = "passage_3";
inline constexpr const char* PASSAGE_4 = "passage_4";
inline constexpr const char* PASSAGE_5 = "passage_5";
inline constexpr const char* PASSAGE_6 = "passage_6";
inline constexpr const char* PASSAGE_7 = "passage_7";
inline constexpr const char* PASSAGE_8 = "passage_8";
inline constexpr const char* PASSAGE_9 = "passage_9";
inline constexpr const char* PASSAGE_EXAMPLE = "passage_example";
} // namespace PassageIds

class PassageSettings {
public:
    using UnlockList = std::vector<std::unique_ptr<IPassageUnlockCondition>>;
    using BuyList = std::vector<std::unique_ptr<IPassageBuyCondition>>;

    const std::string& PassageId() const { return _passageId; }
    const std::string& PassagePrefab() const { return _passagePrefab; }
    // Absent lists stay empty optionals: absent and [] mean different things.
    const std::optional<UnlockList>& UnlockConditions() const { return _unlockConditions; }
    // Absent makes CheckIsOpen return true, while an empty list makes it return false, so don't
    // collapse the two into a plain vector.
    const std::optional<BuyList>& BuyConditions() const { return _buyConditions; }
    // The leading :: is required: inside the class this accessor hides the type of the same name.
    // The crew and house accessors below need it for the same reason.
    const ::PassageFerriesUpgradesSettings& PassageFerriesUpgradesSettings() const {
        return _passageFerriesUpgradesSettings;
    }
    const std::vector<std::unique_ptr<::CrewMemberSettings>>& CrewMemberSettings() const {
        return _crewMemberSettings;
    }
    const std::vector<std::unique_ptr<::PassageHouseSettings>>& PassageHouseSettings() const {
        return _passageHouseSettings;
    }
    const std::vector<PassageTransportInfo>& PassageTransportInfos() const {
        return _passageTransportInfos;
    }
    double Price() const { return _price; }
    double StartIncomeCoeff() const { return _startIncomeCoeff; }
    int LevelStartInclude() const { return _levelStartInclude; }
    int LevelEndInclude() const { return _levelEndInclude; }
    double MoneyToExpCoeff() const { return _moneyToExpCoeff; }
    bool InitAtStart() const { return _initAtStart; }
    const std::vector<std::unique_ptr<PassageEventSettings>>& PassageEvents() const {
        return _passageEvents;
    }

    // TargetLevel of the first continent-level unlock condition; 0 when there is none.
    int LevelToUnlock() const;
    // True when every unlock condition holds for the given continent, or when there are none.
    bool CheckIsUnlock(const IContinentConditionView& continent) const;
    bool CheckIsDisplayed(const IContinentConditionView& continent) const;
    // Takes the continent like its two siblings but doesn't consult it: the answer depends on the
    // buy list alone.
    bool CheckIsOpen(const IContinentConditionView& continent) const;

    std::string _passageId;
    std::string _passagePrefab;
    std::optional<UnlockList> _unlockConditions;
    // Has no accessor of its own; CheckIsDisplayed is the member that evaluates it.
    std::optional<UnlockList> _displayConditions;
    std::optional<BuyList> _buyConditions;
    ::PassageFerriesUpgradesSettings _passageFerriesUpgradesSettings;
    std::vector<std::unique_ptr<::CrewMemberSettings>> _crewMemberSettings;
    std::vector<std::unique_ptr<::PassageHouseSettings>> _passageHouseSettings;
    std::vector<PassageTransportInfo> _passageTransportInfos;
    std::vector<std::unique_ptr<PassageEventSettings>> _passageEvents;
    double _price = 0.0;
    double _startIncomeCoeff = 0.0;
    // Both ends of the window belong to it. The reader demands 0 <= start <= end <= the
    // continent's maximum level.
    int _levelStartInclude = 0;
    int _levelEndInclude = 0;
    // Starts at a usable value because its key is optional in the asset, whereas price and income
    // coefficient are required and start at 0.
    double _moneyToExpCoeff = 0.015;
    std::string _icon;
    std::string _iconPreview;
    float _previewScale = 1.0f;
    bool _initAtStart = false;
};

// Registers the passage content types itself, so callers needn't do so first.
void ReadContent(const platform::ContentReader& r, PassageSettings& out);

// Registers every "$type" name passage content uses (idempotent).
void RegisterPassageContentTypes();
