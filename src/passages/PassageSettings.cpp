// Passage condition checks and the passage asset reader.
#include "passages/PassageSettings.h"

#include "economy/ContinentLevelSettings.h"

// Turns a passage asset into a filled settings object and answers the unlock, display and buy
// checks from the condition lists it loaded. Reading runs in a fixed order: register the concrete
// types, fill the fields, then test them against each other, since the later tests compare lists
// that must already be complete. The condition checks keep no state of their own. They walk the
// optional lists on each call, and an absent list is no obstacle.
int PassageSettings::LevelToUnlock() const {
    if (!_unlockConditions) return 0;
    for (const auto& c : *_unlockConditions) {
        // The first match in list order wins, not the highest level: targets 5 and then 9 give 5.
        // Conditions of other types are passed over.
        if (auto* level = dynamic_cast<const PassageUnlockConditionContinentLevel*>(c.get()))
            return level->TargetLevel;
    }
    // A list without a level condition gives the same 0 as an absent list, so callers can't tell
    // the two apart.
    return 0;
}

namespace {
bool AllHold(const std::optional<PassageSettings::UnlockList>& list,
             const IContinentConditionView& continent) {
    if (!list) return true;
    bool result = true;
    // Check stands left of &&, so it runs for every condition even after one has failed. Swapping
    // the operands would skip the calls after the first failure. An empty list leaves the result
    // true.
    for (const auto& c : *list) result = c->Check(continent) && result;
    return result;
}
} // namespace

bool PassageSettings::CheckIsUnlock(const IContinentConditionView& continent) const {
    return AllHold(_unlockConditions, continent);
}

bool PassageSettings::CheckIsDisplayed(const IContinentConditionView& continent) const {
    return AllHold(_displayConditions, continent);
}

// One free condition is enough here, unlike the unlock and display checks, where all must hold. An
// absent list means open, but a present list that is empty or has no free condition means not
// open.
bool PassageSettings::CheckIsOpen(const IContinentConditionView&) const {
    if (!_buyConditions) return true;
    for (const auto& c : *_buyConditions)
        if (dynamic_cast<const PassageBuyFreeCondition*>(c.get())) return true;
    return false;
}

void RegisterPassageContentTypes() {
    RegisterPassageConditionTypes();
    RegisterPassageHouseTypes();
    RegisterCrewMemberSettingsTypes();
    RegisterPassageEventTypes();
}

void ReadContent(const platform::ContentReader& r, PassageSettings& out) {
    // Must come before the fields: the condition, house, crew and event lists hold base pointers
    // whose concrete types are picked by registered name.
    RegisterPassageContentTypes();
    r.ExpectObject();
    r.Field("passageId", out._passageId);
    r.Optional("passagePrefab", out._passagePrefab);
    r.Optional("unlockConditions", out._unlockConditions);
    r.Optional("displayConditions", out._displayConditions);
    r.Optional("buyConditions", out._buyConditions);
    r.Field("passageFerriesUpgradesSettings", out._passageFerriesUpgradesSettings);
    r.Field("crewMemberSettings", out._crewMemberSettings);
    r.Field("passageHouseSettings", out._passageHouseSettings);
    r.Field("passageTransportInfos", out._passageTransportInfos);
    r.Optional("passageEvents", out._passageEvents);
    r.Field("price", out._price);
    r.Field("startIncomeCoeff", out._startIncomeCoeff);
    r.Field("levelStartInclude", out._levelStartInclude);
    r.Field("levelEndInclude", out._levelEndInclude);
    r.Optional("moneyToExpCoeff", out._moneyToExpCoeff);
    r.Optional("icon", out._icon);
    r.Optional("iconPreview", out._iconPreview);
    r.Optional("previewScale", out._previewScale);
    r.Optional("initAtStart", out._initAtStart);

    using ContentRules::Require;
    // The test uses the constant while the messages below spell out 48, so a new maximum has to be
    // changed in both.
    const int maxLevel = ContinentLevelSettings::MAX_LEVEL;
    Require(r, "price", out._price >= 0, "number >= 0");
    Require(r, "startIncomeCoeff", out._startIncomeCoeff > 0, "number > 0");
    Require(r, "moneyToExpCoeff", out._moneyToExpCoeff >= 0, "number >= 0");
    Require(r, "levelStartInclude",
            out._levelStartInclude >= 0 && out._levelStartInclude <= maxLevel, "integer in 0..48");
    Require(r, "levelEndInclude", out._levelEndInclude >= 0 && out._levelEndInclude <= maxLevel,
            "integer in 0..48");
    // Equal bounds pass: 7 to 7 is a window of one level, while 8 to 7 is refused.
    Require(r, "levelEndInclude", out._levelStartInclude <= out._levelEndInclude,
            "integer >= levelStartInclude");

    // Houses: each of the four exactly once.
    const char* houseIds[] = {PassageHouseIds::HOUSE_CREW, PassageHouseIds::HOUSE_PIER,
                              PassageHouseIds::HOUSE_HANGAR, PassageHouseIds::HOUSE_LIGHTHOUSE};
    auto houses = r.Child("passageHouseSettings");
    // Three tests together prove "exactly once": known ids, no repeats and a count of four.
    // Without the repeat test, crew, crew, pier, hangar would pass although the lighthouse is
    // absent.
    for (std::size_t i = 0; i < out._passageHouseSettings.size(); ++i) {
        const std::string& id = out._passageHouseSettings[i]->Id();
        bool known = false;
        for (const char* h : houseIds) known = known || id == h;
        if (!known) houses.Element(i).Child("passageHouseIds").Expected("a house id");
        for (std::size_t j = 0; j < i; ++j)
            if (out._passageHouseSettings[j]->Id() == id)
                houses.Element(i).Child("passageHouseIds").Expected("a house id not used before");
    }
    if (out._passageHouseSettings.size() != 4) houses.Expected("each of the four houses once");

    // Pier and hangar sell existing vehicle slots.
    for (std::size_t i = 0; i < out._passageHouseSettings.size(); ++i) {
        // The cast also accepts types derived from the pier settings; other houses have no vehicle
        // ids to test.
        auto* pier =
            dynamic_cast<const PassageHousePierSettings*>(out._passageHouseSettings[i].get());
        if (!pier) continue;
        for (std::size_t t = 0; t < pier->TransportIds().size(); ++t) {
            bool found = false;
            for (const auto& info : out._passageTransportInfos)
                found = found || info.Id == pier->TransportIds()[t];
            if (!found)
                houses.Element(i).Child("transportIds").Element(t).Expected("a vehicle slot id");
        }
    }
    auto slots = r.Child("passageTransportInfos");
    for (std::size_t i = 0; i < out._passageTransportInfos.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (out._passageTransportInfos[i].Id == out._passageTransportInfos[j].Id)
                slots.Element(i).Child("Id").Expected("a slot id not used before");

    // Crew: the three roles at most once each.
    auto crew = r.Child("crewMemberSettings");
    // Only repeats are refused. A role that is left out passes, and so does an empty crew list.
    for (std::size_t i = 0; i < out._crewMemberSettings.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (out._crewMemberSettings[i]->CrewMemberId() ==
                out._crewMemberSettings[j]->CrewMemberId())
                crew.Element(i).Child("crewMemberId").Expected("a crew id not used before");
    r.Done();
}
