// Readers of the booster settings asset and the lookup by kind.
#include "boosters/BoosterSettings.h"

#include "passages/PassagePriceSettings.h"
#include "platform/assets.h"
#include "platform/log.h"

#include <cmath>

// Turns the booster settings asset into typed entries, checks their ranges and finds them by kind.
// Current loads the list, whose reader first registers the concrete classes; the reader of each
// class runs ReadBase, then its own fields and checks, then Done. Current keeps the result until
// the content generation changes, and GetSettingsByType searches the loaded list.
const std::vector<std::pair<BoosterType, std::string_view>>&
platform::EnumNames<BoosterType>::All() {
    using T = BoosterType;
    static const std::vector<std::pair<T, std::string_view>> names{{T::None, "None"},
                                                                   {T::Autotap, "Autotap"},
                                                                   {T::Income2X, "Income2X"},
                                                                   {T::Collect1, "Collect1"}};
    return names;
}

namespace {

void ReadBase(const platform::ContentReader& r, BoosterSettings& out, BoosterType expected) {
    r.ExpectObject();
    r.Field("type", out._type);
    r.Optional("iconSprite", out._iconSprite);
    r.Optional("proposalShowTime", out._proposalShowTime);
    r.Optional("openPanelId", out._openPanelId);
    r.Optional("proposalCooldown", out._proposalCooldown);
    r.Optional("accountLevelToUnlock", out._accountLevelToUnlock);
    r.Optional("gemsPrice", out._gemsPrice);
    r.Optional("description", out._description);
    // The kind must match the class being read: GetSettingsByType searches by kind alone, and a
    // mismatched entry would then fail the booster's Fits.
    ContentRules::Require(r, "type", out._type == expected,
                          std::string("\"") + std::string(platform::EnumName(expected)) +
                              "\" for this settings class");
    ContentRules::Require(r, "proposalShowTime",
                          std::isfinite(out._proposalShowTime) && out._proposalShowTime >= 0,
                          "seconds >= 0");
}

// The finite test is needed beside the comparison: infinity is greater than 0, yet a countdown
// from it would never reach zero.
void RequireDuration(const platform::ContentReader& r, std::string_view key, float seconds) {
    ContentRules::Require(r, key, std::isfinite(seconds) && seconds > 0, "seconds > 0");
}

} // namespace

void ReadContent(const platform::ContentReader& r, BoosterIncomeSettings& out) {
    ReadBase(r, out, BoosterType::Income2X);
    r.Optional("peopleMaterial", out._peopleMaterial);
    r.Optional("peopleBoosterMaterial", out._peopleBoosterMaterial);
    r.Optional("incomeCoeff", out._incomeCoeff);
    r.Optional("activeTimeDurationSec", out._activeTimeDurationSec);
    // Checked after the read, so the class default is held to the same range as an authored value.
    ContentRules::Require(r, "incomeCoeff", std::isfinite(out._incomeCoeff) && out._incomeCoeff > 0,
                          "number > 0");
    RequireDuration(r, "activeTimeDurationSec", out._activeTimeDurationSec);
    r.Done();
}

void ReadContent(const platform::ContentReader& r, BoosterAutoTapSettings& out) {
    ReadBase(r, out, BoosterType::Autotap);
    r.Field("tapCountsInSecond", out._tapCountsInSecond);
    r.Field("activeTimeDurationSeconds", out._activeTimeDurationSeconds);
    // The autotap booster divides by this rate, so zero would give an infinite delay and no tap.
    ContentRules::Require(r, "tapCountsInSecond",
                          std::isfinite(out._tapCountsInSecond) && out._tapCountsInSecond > 0,
                          "taps per second > 0");
    RequireDuration(r, "activeTimeDurationSeconds", out._activeTimeDurationSeconds);
    r.Done();
}

void ReadContent(const platform::ContentReader& r, BoosterCollectSettings& out) {
    ReadBase(r, out, BoosterType::Collect1);
    r.Optional("forwardTimeMinutes", out._forwardTimeMinutes);
    // Zero is allowed, unlike for a duration: it makes the payout 0. With 10 minutes and an income
    // of 5 per second the payout is 5 * 10 * 60 = 3000.
    ContentRules::Require(r, "forwardTimeMinutes",
                          std::isfinite(out._forwardTimeMinutes) && out._forwardTimeMinutes >= 0,
                          "minutes >= 0");
    r.Done();
}

void ReadContent(const platform::ContentReader& r, BoostersSettings& out) {
    auto& types = platform::TypeRegistry<BoosterSettings>::Instance();
    // One name stands for all three, since they are registered together; the test keeps a reload
    // from registering them again.
    if (!types.Contains("BoosterIncomeSettings")) {
        types.Register<BoosterIncomeSettings>("BoosterIncomeSettings");
        types.Register<BoosterAutoTapSettings>("BoosterAutoTapSettings");
        types.Register<BoosterCollectSettings>("BoosterCollectSettings");
    }
    r.ExpectObject();
    r.Field("boosterSettings", out._boosterSettings);
    r.Done();
}

// The pointer returned belongs to this list and must not be used after the list is gone. Null
// entries are passed over.
const BoosterSettings* BoostersSettings::GetSettingsByType(::BoosterType type) const {
    for (const auto& s : _boosterSettings)
        if (s && s->Type() == type) return s.get();
    return nullptr;
}

const BoostersSettings* BoostersSettings::Current() {
    static std::shared_ptr<const BoostersSettings> cached;
    static unsigned cachedGeneration = 0;
    static bool checked = false;
    const unsigned generation = platform::Assets::Generation();
    // The checked flag covers the first call, when the generation could equal the initial 0.
    if (!checked || cachedGeneration != generation) {
        // Noted before the lookup, so a missing asset is remembered too: later calls return null
        // without another search or log line until the generation changes.
        checked = true;
        cachedGeneration = generation;
        cached.reset();
        auto& library = platform::Assets::Library();
        if (library.Exists(RESOURCE_PATH)) {
            cached = library.Load<BoostersSettings>(RESOURCE_PATH);
        } else {
            platform::Log::Errorf("Boosters", "{}: no booster settings; boosters stay idle",
                                  library.DisplayFile(RESOURCE_PATH));
        }
    }
    return cached.get();
}
