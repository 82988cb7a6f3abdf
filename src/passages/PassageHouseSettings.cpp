// House settings readers.
#include "passages/PassageHouseSettings.h"

#include "core/DoubleConverter.h"
#include "economy/ContinentLevelSettings.h"

// Turns authored house content into settings objects and rounds the price that is read back. Each
// house type has its own reader, which first runs the shared ReadBase, then takes its own fields
// and closes with Done. Registration ties the three settings classes to their type names.
double PassageHouseSettings::BuyPrice() const {
    return DoubleConverter::FormatPrice(_buyPrice);
}

namespace {
// Leaves out Done on purpose: the caller still has fields of its own to read, and must call Done
// itself after them.
void ReadBase(const platform::ContentReader& r, PassageHouseSettings& out) {
    r.ExpectObject();
    r.Field("passageHouseIds", out._passageHouseIds);
    r.Optional("levelToUnlock", out._levelToUnlock);
    r.Optional("buyPrice", out._buyPrice);
    r.Optional("isBought", out._isBought);
    ContentRules::Require(r, "levelToUnlock",
                          out._levelToUnlock >= 0 &&
                              out._levelToUnlock <= ContinentLevelSettings::MAX_LEVEL,
                          "integer in 0..48");
    // Checked after the optional reads, so an omitted price is tested as its default 0 and passes.
    ContentRules::Require(r, "buyPrice", out._buyPrice >= 0, "number >= 0");
}
} // namespace

void ReadContent(const platform::ContentReader& r, PassageHouseCrewSettings& out) {
    ReadBase(r, out);
    r.Done();
}

void ReadContent(const platform::ContentReader& r, PassageHousePierSettings& out) {
    ReadBase(r, out);
    r.Optional("transportIds", out._transportIds);
    r.Optional("iconSprite", out._iconSprite);
    r.Done();
}

void ReadContent(const platform::ContentReader& r, PassageHouseLighthouseSettings& out) {
    ReadBase(r, out);
    // Both lighthouse fields are required, unlike the pier's optional lists and icon.
    r.Field("upgradebleSettings", out._upgradebleSettings);
    r.Field("upgradebleInfo", out._upgradebleInfo);
    r.Done();
}

void RegisterPassageHouseTypes() {
    auto& houses = platform::TypeRegistry<PassageHouseSettings>::Instance();
    // One name answers for all three, as they are registered together.
    if (houses.Contains("PassageHouseCrewSettings")) return;
    houses.Register<PassageHouseCrewSettings>("PassageHouseCrewSettings");
    houses.Register<PassageHousePierSettings>("PassageHousePierSettings");
    houses.Register<PassageHouseLighthouseSettings>("PassageHouseLighthouseSettings");
}
