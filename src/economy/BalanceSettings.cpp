// Reading and row lookups of the balance asset.
#include "economy/BalanceSettings.h"
#include "core/Saves.h"
#include "platform/assets.h"

#include <fmt/format.h>

namespace Quavelo {

namespace {
// Fills a BalanceSettings from the balance asset, answers multiplier lookups by id and entity, and
// keeps one cached copy for the running game. Lookups throw ContentError on a gap instead of
// returning a default, so a missing multiplier cannot slip into a calculation. The cache is tied
// to the asset generation, and the preference holder gets a callback into it, so its limits come
// from the same copy as other readers'.
constexpr const char* RESOURCE_PATH = "Balance/BalanceSettings";
}

double BalanceSettings::Continent(const std::string& continentId, ContinentEntity entity) const {
    auto row = _continentSettings.find(continentId);
    if (row == _continentSettings.end())
        throw platform::ContentError(RESOURCE_PATH, "continentSettings",
                                     fmt::format("no row for \"{}\"", continentId));
    auto value = row->second.find(entity);
    // The id goes into the field path here, so the message tells a missing entry apart from the
    // missing row reported above.
    if (value == row->second.end())
        throw platform::ContentError(RESOURCE_PATH, "continentSettings." + continentId,
                                     fmt::format("no entry {}", platform::EnumName(entity)));
    return value->second;
}

double BalanceSettings::Passage(const std::string& passageId, PassageEntity entity) const {
    auto row = _passageSettings.find(passageId);
    if (row == _passageSettings.end())
        throw platform::ContentError(RESOURCE_PATH, "passageSettings",
                                     fmt::format("no row for \"{}\"", passageId));
    auto value = row->second.find(entity);
    if (value == row->second.end())
        throw platform::ContentError(RESOURCE_PATH, "passageSettings." + passageId,
                                     fmt::format("no entry {}", platform::EnumName(entity)));
    return value->second;
}

void ReadContent(const platform::ContentReader& r, BalanceSettings& out) {
    r.ExpectObject();
    // Each key is read through Optional; the header's member initialisers are what `out` holds
    // beforehand, such as 300 for the swipe threshold.
    r.Optional("continentSettings", out._continentSettings);
    r.Optional("passageSettings", out._passageSettings);
    r.Optional("swipeThreshold", out._swipeThreshold);
    r.Optional("moveLocationTime", out._moveLocationTime);
    r.Optional("moveInitLocationTime", out._moveInitLocationTime);
    r.Optional("pauseBetweenShowOfflineReward", out._pauseBetweenShowOfflineReward);
    r.Optional("minTimeOfflineRewardMinutes", out._minTimeOfflineRewardMinutes);
    r.Optional("maxTimeOfflineRewardHours", out._maxTimeOfflineRewardHours);
    r.Optional("offlineRewardAdsMultiplier", out._offlineRewardAdsMultiplier);
    r.Optional("minDynamicRewardCoef", out._minDynamicRewardCoef);
    r.Optional("maxDynamicRewardCoef", out._maxDynamicRewardCoef);
    r.Optional("dynamicRewardMultiplier", out._dynamicRewardMultiplier);
    r.Optional("dynamicRewardAbbreviate", out._dynamicRewardAbbreviate);
    r.Optional("maxAdsButton", out._maxAdsButton);
    r.Done();
}

namespace Balance {

// The reference points into the cached object. A later call that sees a new generation replaces
// that object, so fetch the settings again rather than keeping the reference.
const BalanceSettings& Settings() {
    static std::shared_ptr<const BalanceSettings> cached;
    static unsigned cachedGeneration = 0;
    if (!cached || cachedGeneration != platform::Assets::Generation()) {
        // If loading throws, neither static has changed yet, so the next call tries again.
        cached = platform::Assets::Load<BalanceSettings>(RESOURCE_PATH);
        cachedGeneration = platform::Assets::Generation();
    }
    return *cached;
}

namespace {
// The preference holder seeds the ad-slot count and clamps the dynamic price factor with these;
// installed before main so every reader of the holder sees the authored values.
[[maybe_unused]] const bool limitsInstalled = [] {
    // Handing over a callable instead of three numbers means each call reads Settings() afresh and
    // follows a content reload.
    Modules::Saves::Saves::SetBalanceLimitsSource([] {
        const BalanceSettings& b = Settings();
        return Modules::Saves::Saves::BalanceLimits{b.MAXAdsButton(), b.MINDynamicRewardCoef(),
                                                    b.MAXDynamicRewardCoef()};
    });
    // The value itself is unused; initialising the constant is what runs the installation.
    return true;
}();
} // namespace

} // namespace Balance

} // namespace Quavelo

const std::vector<std::pair<Quavelo::ContinentEntity, std::string_view>>&
platform::EnumNames<Quavelo::ContinentEntity>::All() {
    using E = Quavelo::ContinentEntity;
    // Built on the first call. Nothing ties this list to the enum at compile time, so a new
    // enumerator needs its pair added here.
    static const std::vector<std::pair<E, std::string_view>> names{
        {E::RewardForLevel, "RewardForLevel"}, {E::OfflineReward, "OfflineReward"}};
    return names;
}

const std::vector<std::pair<Quavelo::PassageEntity, std::string_view>>&
platform::EnumNames<Quavelo::PassageEntity>::All() {
    using E = Quavelo::PassageEntity;
    // Keep in step with PassageEntity by hand, as above.
    static const std::vector<std::pair<E, std::string_view>> names{
        {E::MoneyReceived, "MoneyReceived"},     {E::BoosterMultiplier, "BoosterMultiplier"},
        {E::IncomePerSecond, "IncomePerSecond"}, {E::LightHouseUpgrade, "LightHouseUpgrade"},
        {E::CrewUpgrade, "CrewUpgrade"},         {E::TransportUpgrade, "TransportUpgrade"}};
    return names;
}
