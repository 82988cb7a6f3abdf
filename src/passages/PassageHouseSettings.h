// Houses of a passage: crew house, pier and hangar (which sell and upgrade vehicle slots) and
// the lighthouse with its stages and upgrade rule.
#pragma once

#include "passages/PassagePriceSettings.h"
#include "passages/PassageTransportSettings.h"
#include "platform/content_json.h"
#include "platform/event.h"

#include <string>
#include <vector>

namespace PassageHouseIds {
// Names the house kinds and holds the authored settings of each. The base class carries what every
// house has: id, unlock level, price and whether it starts out bought. The pier adds its vehicle
// ids and icon, the lighthouse its upgrade rule and stages, and the crew house nothing. The ids
// here are matched against content text, so changing one means changing the content too.
inline constexpr const char* NONE = "";
inline constexpr const char* HOUSE_CREW = "passage_house_crew";
inline constexpr const char* HOUSE_PIER = "passage_house_pier";
inline constexpr const char* HOUSE_HANGAR = "passage_house_hangar";
inline constexpr const char* HOUSE_LIGHTHOUSE = "passage_house_lighthouse";
} // namespace PassageHouseIds

class PassageHouseSettings {
public:
    // Virtual because the type registry is keyed on this base class, so objects may be destroyed
    // through a base pointer.
    virtual ~PassageHouseSettings() = default;
    const std::string& Id() const { return _passageHouseIds; }
    int LevelToUnlock() const { return _levelToUnlock; }
    // The authored price through the price rounding of money labels.
    double BuyPrice() const;
    bool IsBought() const { return _isBought; }

    // Holds a single id despite the plural name; Id() returns it unchanged.
    std::string _passageHouseIds;
    int _levelToUnlock = 0;
    // The unrounded authored value. Code that shows or charges a price should go through
    // BuyPrice() so that both amounts agree.
    double _buyPrice = 0.0;
    bool _isBought = false;
};

class PassageHouseCrewSettings : public PassageHouseSettings {};

class PassageHousePierSettings : public PassageHouseSettings {
public:
    const std::vector<std::string>& TransportIds() const { return _transportIds; }
    const std::string& IconSprite() const { return _iconSprite; }

    // Mutable so that holders of const settings can still subscribe and raise it.
    mutable platform::Event<bool> OnNotificationStateChanged;
    std::vector<std::string> _transportIds;
    std::string _iconSprite;
};

class PassageHouseLighthouseSettings : public PassageHouseSettings {
public:
    // The accessor shares its name with the type it returns, so inside this class the type needs
    // the leading :: to be found.
    const ::UpgradebleSettings& UpgradebleSettings() const { return _upgradebleSettings; }
    const GeneralUpgradeInfo& UpgradebleInfo() const { return _upgradebleInfo; }

    ::UpgradebleSettings _upgradebleSettings;
    GeneralUpgradeInfo _upgradebleInfo;
};

void ReadContent(const platform::ContentReader& r, PassageHouseCrewSettings& out);
void ReadContent(const platform::ContentReader& r, PassageHousePierSettings& out);
void ReadContent(const platform::ContentReader& r, PassageHouseLighthouseSettings& out);

void RegisterPassageHouseTypes();
