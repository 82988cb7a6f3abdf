// One continent's settings (id, passages in route order, level curve, upgrades, price) and the
// global list of continents in creation order.
#pragma once

#include "boosters/BoosterSettings.h"
#include "economy/ContinentLevelSettings.h"
#include "economy/ContinentUpgradesSettings.h"
#include "passages/PassageSettings.h"
#include "platform/content_json.h"

#include <memory>
#include <string>
#include <vector>

namespace ContinentIds {
// These texts must equal the continentId in the assets exactly; the reader accepts no others.
inline constexpr const char* CONTINENT_1 = "continent_1";
inline constexpr const char* CONTINENT_2 = "continent_2";
inline constexpr const char* CONTINENT_3 = "continent_3";
} // namespace ContinentIds

// ReadContent fills the public members, and other code then holds the object through pointers to
// const. Getters that return references are valid only while the object lives.
class ContinentSettings {
public:
    const std::string& ContinentId() const { return _continentId; }
    const std::string& ContinentName() const { return _continentName; }
    // Empty for a continent that follows no other.
    const std::string& PreviousContinentId() const { return _previousContinentId; }
    // After a successful read it holds at least one passage, and no passage id occurs twice.
    const std::vector<std::shared_ptr<const PassageSettings>>& PassegesInContinentSettings() const {
        return _passegesInContinentSettings;
    }
    // Booster type names; the booster model maps them when it lands.
    const std::vector<BoosterType>& AvailableBoosterTypes() const { return _availableBoosterTypes; }
    // The method has the same name as its type, so the type needs the leading "::" inside this
    // class. The pointer is null in a default-constructed object, so call this only after
    // ReadContent has filled it.
    const ::ContinentLevelSettings& ContinentLevelSettings() const {
        return *_continentLevelSettings;
    }
    // The same precondition holds here: the upgrades pointer must have been filled.
    const ::ContinentUpgradesSettings& ContinentUpgradesSettings() const {
        return *_continentUpgradesSettings;
    }
    double Price() const { return _price; }
    double OfflineRewardCoeff() const { return _offlineRewardCoeff; }
    const std::string& MoneyIcon() const { return _moneyIcon; }
    const std::string& InfoPopupHeaderSprite() const { return _infoPopupHeaderSprite; }
    bool IsFree() const { return _isFree; }

    std::string _continentId;
    std::string _continentName;
    std::string _previousContinentId;
    std::vector<std::shared_ptr<const PassageSettings>> _passegesInContinentSettings;
    std::vector<BoosterType> _availableBoosterTypes;
    std::shared_ptr<const ::ContinentLevelSettings> _continentLevelSettings;
    std::shared_ptr<const ::ContinentUpgradesSettings> _continentUpgradesSettings;
    double _price = 0.0;
    // A factor and not a percentage: 0.5 turns 100 of playing income into 50 offline. The reader
    // limits it to 0..100.
    double _offlineRewardCoeff = 0.5;
    std::string _moneyIcon;
    std::string _infoPopupHeaderSprite;
    bool _isFree = false;
};

void ReadContent(const platform::ContentReader& r, ContinentSettings& out);

// Owns the continents jointly with whoever else holds their shared pointers.
class GlobalSettings {
public:
    const std::vector<std::shared_ptr<const ::ContinentSettings>>& ContinentsSettings() const {
        return _continentsSettings;
    }
    // Null when no continent has this id.
    const ::ContinentSettings* Find(const std::string& continentId) const;

    // Order matters: a continent's predecessor has to stand before it, which the reader enforces.
    std::vector<std::shared_ptr<const ::ContinentSettings>> _continentsSettings;
    // Booster settings arrive with the booster model; kept as authored until then.
    nlohmann::json _boostersSettings;
};

void ReadContent(const platform::ContentReader& r, GlobalSettings& out);
