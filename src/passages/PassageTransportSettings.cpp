// Stage lookups and reading of vehicle models and slots.
#include "passages/PassageTransportSettings.h"

#include "platform/assets.h"

// Reads vehicle models and slots from content and finds the evolution stage for a given level. A
// stage list is expected to be non-empty with strictly rising levels, and GetInfoByLevel and
// GetNextInfoSettings rely on that order. They return pointers into the stage list, valid only
// while it stays unchanged.
const std::vector<std::pair<TransportType, std::string_view>>&
platform::EnumNames<TransportType>::All() {
    using T = TransportType;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::pair<T, std::string_view>> names{
        {T::None, "None"},
        {T::PierPassengers, "PierPassengers"},
        {T::HangarPassengers, "HangarPassengers"},
        {T::BoatResources, "BoatResources"},
        {T::HelicopterResources, "HelicopterResources"},
        {T::CargoPlane, "CargoPlane"},
        {T::CargoBoat, "CargoBoat"},
        {T::FunicularPassengers, "FunicularPassengers"},
        {T::BalloonPassengers, "BalloonPassengers"},
        {T::FishBoat, "FishBoat"},
        {T::FishBoatHelicopter, "FishBoatHelicopter"},
        {T::PierExample, "PierExample"},
        {T::HangarExample, "HangarExample"}};
    return names;
}

void ReadContent(const platform::ContentReader& r, UpgradebleInfo& out) {
    r.ExpectObject();
    r.Field("Level", out.Level);
    r.Optional("Prefab", out.Prefab);
    r.Optional("GUIPrefab", out.GUIPrefab);
    r.Optional("Icon", out.Icon);
    ContentRules::Require(r, "Level", out.Level >= 0, "integer >= 0");
    r.Done();
}

const UpgradebleInfo* UpgradebleSettings::GetInfoByLevel(int level) const {
    const UpgradebleInfo* found = nullptr;
    for (const auto& info : _upgradebleInfos) {
        // Stages are sorted, so the first one above the level ends the search. With stages at 1,
        // 10 and 25, level 12 stops at 25 and returns the stage at 10.
        if (info.Level > level) break;
        found = &info;
    }
    return found;
}

const UpgradebleInfo* UpgradebleSettings::GetNextInfoSettings(int level) const {
    for (const auto& info : _upgradebleInfos)
        if (info.Level > level) return &info;
    // At or past the top stage there is no higher one: with stages at 1, 10 and 25, level 30
    // returns the stage at 25. Callers cannot take the result as proof of a further stage.
    return _upgradebleInfos.empty() ? nullptr : &_upgradebleInfos.back();
}

// Counts without relying on order; with stages at 1, 10 and 25, level 12 gives 2.
int UpgradebleSettings::StagesReached(int level) const {
    int count = 0;
    for (const auto& info : _upgradebleInfos)
        if (info.Level <= level) ++count;
    return count;
}

void ReadContent(const platform::ContentReader& r, UpgradebleSettings& out) {
    r.ExpectObject();
    r.Field("upgradebleInfos", out._upgradebleInfos);
    auto list = r.Child("upgradebleInfos");
    if (out._upgradebleInfos.empty()) list.Expected("at least one stage");
    // Starts at 1 so that each stage has a predecessor. Equal levels are rejected as well as
    // falling ones.
    for (std::size_t i = 1; i < out._upgradebleInfos.size(); ++i) {
        if (out._upgradebleInfos[i].Level <= out._upgradebleInfos[i - 1].Level)
            list.Element(i).Child("Level").Expected("level above the previous stage's");
    }
    r.Done();
}

void ReadContent(const platform::ContentReader& r, PassageTransportSettings& out) {
    r.ExpectObject();
    r.Field("transportType", out._transportType);
    r.Optional("ferryPrefab", out.ferryPrefab);
    r.Field("upgradebleSettings", out._upgradebleSettings);
    r.Done();
}

void ReadContent(const platform::ContentReader& r, PassageTransportInfo& out) {
    r.ExpectObject();
    r.Field("Id", out.Id);
    r.Field("PassageTransportSettings", out.PassageTransportSettings);
    r.Field("TransportUpgradeInfo", out.TransportUpgradeInfo);
    r.Optional("IsBought", out.IsBought);
    r.Done();
}
