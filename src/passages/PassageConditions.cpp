// Condition checks and their content readers.
#include "passages/PassageConditions.h"

#include "economy/ContinentLevelSettings.h"
#include "passages/PassagePriceSettings.h"
#include "passages/PassageRecords.h"

// Holds the one check too large for the header, the readers that fill each condition from content,
// and the registration that lets content name a condition class. A reader takes its fields, tests
// their range and ends with Done. The bought-passage check looks its target up on every call, so
// it follows the record's current state and keeps no copy.
bool PassageUnlockConditionPreviousPassageBought::Check(
    const IContinentConditionView& continent) const {
    const Passage* passage = continent.FindPassage(_targetPassageId);
    // An id with no record counts as not bought, so the passage stays locked instead of failing.
    return passage && passage->IsBought;
}

void ReadContent(const platform::ContentReader& r, PassageUnlockConditionFree&) {
    r.Done();
}

void ReadContent(const platform::ContentReader& r, PassageUnlockConditionContinentLevel& out) {
    r.Field("TargetLevel", out.TargetLevel);
    // Both ends are allowed. With TargetLevel 5, a continent at level 4 fails the check and one at
    // level 5 passes.
    ContentRules::Require(r, "TargetLevel",
                          out.TargetLevel >= 0 &&
                              out.TargetLevel <= ContinentLevelSettings::MAX_LEVEL,
                          "integer in 0..48");
    r.Done();
}

void ReadContent(const platform::ContentReader& r,
                 PassageUnlockConditionPreviousPassageBought& out) {
    r.Field("targetPassageId", out._targetPassageId);
    r.Done();
}

void ReadContent(const platform::ContentReader& r, PassageBuyFreeCondition&) {
    r.Done();
}

void ReadContent(const platform::ContentReader& r, PassageBuyConditionSoftCurrency& out) {
    r.Field("Price", out.Price);
    // A negative price would make Buy add money: 10 - (-5) gives 15. A price of 0 is accepted and
    // takes nothing.
    ContentRules::Require(r, "Price", out.Price >= 0, "number >= 0");
    r.Done();
}

void RegisterPassageConditionTypes() {
    auto& unlock = platform::TypeRegistry<IPassageUnlockCondition>::Instance();
    // The first name stands for its whole group, because the group is registered together. A new
    // unlock type belongs inside this block, and a new buy type inside the one below.
    if (!unlock.Contains("PassageUnlockConditionFree")) {
        unlock.Register<PassageUnlockConditionFree>("PassageUnlockConditionFree");
        unlock.Register<PassageUnlockConditionContinentLevel>(
            "PassageUnlockConditionContinentLevel");
        unlock.Register<PassageUnlockConditionPreviousPassageBought>(
            "PassageUnlockConditionPreviousPassageBought");
    }
    auto& buy = platform::TypeRegistry<IPassageBuyCondition>::Instance();
    if (!buy.Contains("PassageBuyFreeCondition")) {
        buy.Register<PassageBuyFreeCondition>("PassageBuyFreeCondition");
        buy.Register<PassageBuyConditionSoftCurrency>("PassageBuyConditionSoftCurrency");
    }
}
