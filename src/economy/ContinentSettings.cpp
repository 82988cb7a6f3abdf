// Readers of the continent and global settings assets.
#include "economy/ContinentSettings.h"

#include "platform/assets.h"
#include "platform/log.h"

#include <fmt/format.h>

// Lets a member of type nlohmann::json be read like any other by copying the raw node without
// judging its content. It must stand before the readers below that use it, as boostersSettings
// does.
template <>
struct platform::ContentValue<nlohmann::json> {
    static void Read(const ContentReader& r, nlohmann::json& out) { out = r.Json(); }
};

// Reads the fields first and then applies the rules, since the rules look at the filled members.
// Keys read with Optional have their defaults in the class, such as 0.5 for offlineRewardCoeff.
void ReadContent(const platform::ContentReader& r, ContinentSettings& out) {
    r.ExpectObject();
    r.Field("continentId", out._continentId);
    r.Optional("continentName", out._continentName);
    r.Optional("previousContinentId", out._previousContinentId);
    r.Field("passegesInContinentSettings", out._passegesInContinentSettings);
    r.Optional("availableBoosterTypes", out._availableBoosterTypes);
    r.Field("continentLevelSettings", out._continentLevelSettings);
    r.Field("continentUpgradesSettings", out._continentUpgradesSettings);
    r.Field("price", out._price);
    r.Optional("offlineRewardCoeff", out._offlineRewardCoeff);
    r.Optional("moneyIcon", out._moneyIcon);
    r.Optional("infoPopupHeaderSprite", out._infoPopupHeaderSprite);
    r.Optional("isFree", out._isFree);
    // The comparison is by text. A new continent needs its id added here as well as in
    // ContinentIds, or its asset fails this rule.
    ContentRules::Require(r, "continentId",
                          out._continentId == ContinentIds::CONTINENT_1 ||
                              out._continentId == ContinentIds::CONTINENT_2 ||
                              out._continentId == ContinentIds::CONTINENT_3,
                          "one of continent_1, continent_2, continent_3");
    // Zero is allowed, and NaN fails because it compares false.
    ContentRules::Require(r, "price", out._price >= 0, "number >= 0");
    // Offline income is this share of playing income; a hundred times is already absurd, and
    // far larger values overflow the offer to infinity.
    ContentRules::Require(r, "offlineRewardCoeff",
                          out._offlineRewardCoeff >= 0 && out._offlineRewardCoeff <= 100,
                          "number in [0, 100]");
    // The child reader makes a fault point at the list or at one element instead of the whole
    // asset.
    auto list = r.Child("passegesInContinentSettings");
    if (out._passegesInContinentSettings.empty()) list.Expected("at least one passage");
    // Each passage is compared with those before it, so for ids A, B, A the fault lands on element
    // 2, the repeat, and not on the first A.
    for (std::size_t i = 0; i < out._passegesInContinentSettings.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (out._passegesInContinentSettings[i]->PassageId() ==
                out._passegesInContinentSettings[j]->PassageId())
                list.Element(i).Expected("a passage not listed before");
    r.Done();
}

// Returns the first match in list order, or null for an unknown id. The pointer is owned by the
// list, so it must not outlive the settings.
const ContinentSettings* GlobalSettings::Find(const std::string& continentId) const {
    for (const auto& c : _continentsSettings)
        if (c->ContinentId() == continentId) return c.get();
    return nullptr;
}

void ReadContent(const platform::ContentReader& r, GlobalSettings& out) {
    r.ExpectObject();
    r.Field("continentsSettings", out._continentsSettings);
    r.Optional("boostersSettings", out._boostersSettings);
    auto list = r.Child("continentsSettings");
    // Find stops at the first match, so a second continent with the same id could never be
    // reached.
    for (std::size_t i = 0; i < out._continentsSettings.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (out._continentsSettings[i]->ContinentId() ==
                out._continentsSettings[j]->ContinentId())
                list.Element(i).Expected("a continent not listed before");
    // A continent opens after one listed before it: no self-reference, no cycle, no dangling id.
    for (std::size_t i = 0; i < out._continentsSettings.size(); ++i) {
        const std::string& previous = out._continentsSettings[i]->PreviousContinentId();
        // An empty id means there is no predecessor. The first continent in the list must have it
        // empty, since nothing stands before it.
        bool known = previous.empty();
        // Only earlier entries are searched. The order 1, 2 after 1, 3 after 2 passes; moving 2
        // ahead of 1 fails at element 0. A continent naming itself fails too, because j stops
        // short of i.
        for (std::size_t j = 0; j < i && !known; ++j)
            known = out._continentsSettings[j]->ContinentId() == previous;
        if (!known)
            list.Element(i).Fail(fmt::format(
                "previousContinentId: expected a continent listed before this one, got \"{}\"",
                platform::EscapeForLog(previous)));
    }
    r.Done();
}
