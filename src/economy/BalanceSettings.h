// The game-wide tuning asset: per-continent and per-passage multiplier rows plus camera,
// offline-reward and dynamic-price scalars. Loaded once from "Balance/BalanceSettings".
#pragma once

#include "platform/content_json.h"

#include <map>
#include <string>

namespace Quavelo {

enum class ContinentEntity { RewardForLevel = 0, OfflineReward = 1 };

enum class PassageEntity {
    MoneyReceived = 0,
    BoosterMultiplier = 1,
    IncomePerSecond = 2,
    LightHouseUpgrade = 100,
    CrewUpgrade = 101,
    TransportUpgrade = 102,
};

class BalanceSettings {
public:
    using ContinentRow = std::map<ContinentEntity, double>;
    using PassageRow = std::map<PassageEntity, double>;

    const std::map<std::string, ContinentRow>& ContinentSettings() const {
        return _continentSettings;
    }
    const std::map<std::string, PassageRow>& PassageSettings() const { return _passageSettings; }
    float SwipeThreshold() const { return _swipeThreshold; }
    float MoveLocationTime() const { return _moveLocationTime; }
    float MoveInitLocationTime() const { return _moveInitLocationTime; }
    float PauseBetweenShowOfflineReward() const { return _pauseBetweenShowOfflineReward; }
    float MinTimeOfflineRewardMinutes() const { return _minTimeOfflineRewardMinutes; }
    float MaxTimeOfflineRewardHours() const { return _maxTimeOfflineRewardHours; }
    int OfflineRewardAdsMultiplier() const { return _offlineRewardAdsMultiplier; }
    float MINDynamicRewardCoef() const { return _minDynamicRewardCoef; }
    float MAXDynamicRewardCoef() const { return _maxDynamicRewardCoef; }
    float DynamicRewardMultiplier() const { return _dynamicRewardMultiplier; }
    float DynamicRewardAbbreviate() const { return _dynamicRewardAbbreviate; }
    int MAXAdsButton() const { return _maxAdsButton; }

    // Row lookups; a missing id or entity is a content fault (ContentError).
    double Continent(const std::string& continentId, ContinentEntity entity) const;
    double Passage(const std::string& passageId, PassageEntity entity) const;

    std::map<std::string, ContinentRow> _continentSettings;
    std::map<std::string, PassageRow> _passageSettings;
    float _swipeThreshold = 300.0f;
    float _moveLocationTime = 1.0f;
    float _moveInitLocationTime = 1.0f;
    float _pauseBetweenShowOfflineReward = 2.0f;
    float _minTimeOfflineRewardMinutes = 10.0f;
    float _maxTimeOfflineRewardHours = 4.0f;
    int _offlineRewardAdsMultiplier = 5;
    float _minDynamicRewardCoef = 1.0f;
    float _maxDynamicRewardCoef = 3.0f;
    float _dynamicRewardMultiplier = 1.3f;
    float _dynamicRewardAbbreviate = 0.85f;
    int _maxAdsButton = 3;
};

void ReadContent(const platform::ContentReader& r, BalanceSettings& out);

namespace Balance {
// The asset at "Balance/BalanceSettings" of the content folder in use, loaded on first use
// and again after the content folder changed. A missing or broken asset throws ContentError.
const BalanceSettings& Settings();
} // namespace Balance

} // namespace Quavelo

template <>
struct platform::EnumNames<Quavelo::ContinentEntity> {
    static const std::vector<std::pair<Quavelo::ContinentEntity, std::string_view>>& All();
};
template <>
struct platform::EnumNames<Quavelo::PassageEntity> {
    static const std::vector<std::pair<Quavelo::PassageEntity, std::string_view>>& All();
};

// Game code outside the namespace reaches the settings as Balance::Settings().
namespace Balance = ::Quavelo::Balance;
using Quavelo::BalanceSettings;
