// A vehicle model: its kind and evolution stages, plus the slot record that places it on a
// passage with its upgrade rule and initial owned state.
#pragma once

#include "passages/PassagePriceSettings.h"
#include "platform/content_json.h"

#include <memory>
#include <string>
#include <vector>

enum class TransportType {
    None = 0,
    PierPassengers = 1,
    HangarPassengers = 2,
    BoatResources = 3,
    HelicopterResources = 4,
    CargoPlane = 5,
    CargoBoat = 6,
    FunicularPassengers = 7,
    BalloonPassengers = 8,
    FishBoat = 9,
    FishBoatHelicopter = 10,
    PierExample = 11,
    HangarExample = 12,
};

template <>
struct platform::EnumNames<TransportType> {
    static const std::vector<std::pair<TransportType, std::string_view>>& All();
};

// One evolution stage, applying from `Level` on. Templates and sprites are resource paths.
struct UpgradebleInfo {
    int Level = 0;
    std::string Prefab;
    std::string GUIPrefab;
    std::string Icon;
};

void ReadContent(const platform::ContentReader& r, UpgradebleInfo& out);

class UpgradebleSettings {
public:
    const std::vector<UpgradebleInfo>& UpgradebleInfos() const { return _upgradebleInfos; }
    // The stage in force at `level`: the last with Level <= level; none below the first.
    const UpgradebleInfo* GetInfoByLevel(int level) const;
    // The first stage above `level`, else the last stage; none only when there are no stages.
    const UpgradebleInfo* GetNextInfoSettings(int level) const;
    // Stages whose Level <= level.
    int StagesReached(int level) const;

    std::vector<UpgradebleInfo> _upgradebleInfos;
};

void ReadContent(const platform::ContentReader& r, UpgradebleSettings& out);

class PassageTransportSettings {
public:
    TransportType GetTransportType() const { return _transportType; }
    const std::string& FerryPrefab() const { return ferryPrefab; }
    const UpgradebleSettings& GetUpgradebleSettings() const { return _upgradebleSettings; }
    const UpgradebleInfo* GetInfoByLevel(int level) const {
        return _upgradebleSettings.GetInfoByLevel(level);
    }
    const UpgradebleInfo* GetNextInfoSettings(int level) const {
        return _upgradebleSettings.GetNextInfoSettings(level);
    }

    TransportType _transportType = TransportType::None;
    std::string ferryPrefab;
    UpgradebleSettings _upgradebleSettings;
};

void ReadContent(const platform::ContentReader& r, PassageTransportSettings& out);

struct PassageTransportInfo {
    std::string Id;
    std::shared_ptr<const ::PassageTransportSettings> PassageTransportSettings;
    GeneralUpgradeInfo TransportUpgradeInfo;
    bool IsBought = false;
};

void ReadContent(const platform::ContentReader& r, PassageTransportInfo& out);
