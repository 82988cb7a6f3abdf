// Creation of the preference wrappers in table order and the helpers for unwrapped keys.
#include "core/Saves.h"

#include <algorithm>
#include <memory>

#include "core/PrefsWriteThrough.h"
#include "platform/app.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace Modules::Saves {

using platform::DateTime;
using platform::PrefsStore;
using PrefsDateTime = Saves::PrefsDateTime;

namespace {

using LimitsSource = Saves::BalanceLimits (*)();
// Constant-initialised to null, so a static initialiser elsewhere can install a source without
// this line overwriting it later.
constinit LimitsSource limitsSource = nullptr;

// Asks the source on each call and keeps no copy, so a clamp follows the limits as they are at
// that moment.
Saves::BalanceLimits CurrentLimits() {
    return limitsSource != nullptr ? limitsSource() : Saves::BalanceLimits{};
}

// Members are constructed in declaration order, which is the table order.
struct Wrappers {
    PrefsInt PrivacyPolicy{std::string(Saves::PrivacyPolicyKey), 0};
    PrefsInt SoundSetting{std::string(Saves::SoundSettingKey), 1};
    PrefsInt VibrationSetting{std::string(Saves::VibrationSettingKey), 1};
    PrefsInt HardCurrency{std::string(Saves::HardCurrencyKey), 0};
    // The entry name is "CurrentApplicationVersion", one suffix away from the
    // "CurrentApplicationVersionKey" entry of the wrapper further down. They are two separate
    // entries, so swapping the constants would mix up stored data.
    PrefsString ApplicationVersion{std::string(Saves::ApplicationVersionKey), ""};
    PrefsString LastLocation{std::string(Saves::LastLocationKey), "continent_1"};
    PrefsInt CurrentContinentLevel{std::string(Saves::CurrentContinentLevelKey), 1};
    PrefsInt ShowFPS{std::string(Saves::ShowFPSKey), 1};
    PrefsInt FreeUpgradesCount{std::string(Saves::FreeUpgradesCountKey), 0};
    PrefsInt IsWorldMapAvailable{std::string(Saves::IsWorldMapAvailableKey), 0};
    PrefsInt IsDefaultTouchLayers{std::string(Saves::IsDefaultTouchLayersKey), 0};
    PrefsInt VibrationNotAvailable{std::string(Saves::VibrationNotAvailableKey), 0};
    PrefsDouble Doubloon{std::string(Saves::DoubloonKey), PrefsDouble::Amount{}};
    PrefsInt TotalResetsCount{std::string(Saves::TotalResetsCountKey), 0};
    PrefsInt TotalLvlUpsCount{std::string(Saves::TotalLvlUpsCountKey), 0};
    PrefsFloat DynamicImprovePriceCoef{std::string(Saves::DynamicImprovePriceCoefKey), 1.0f};
    PrefsInt InterstitialCount{std::string(Saves::InterstitialCountKey), 0};
    PrefsInt RewardCount{std::string(Saves::RewardCountKey), 0};
    // The limits are read here once, while the holder is being built. A source installed later
    // does not change this default, so it has to be in place before the first use of any wrapper;
    // without one the default is 3.
    PrefsInt UpgradeAdsButtonsCount{std::string(Saves::UpgradeAdsButtonsCountKey),
                                    CurrentLimits().maxAdsButton};
    PrefsInt IsOldTutorialFinished{std::string(Saves::IsOldTutorialFinishedKey), 0};
    PrefsInt HouseObjectBoughtLock{std::string(Saves::HouseObjectBoughtLockKey), 0};
    PrefsInt SoftCurrency{std::string(Saves::SoftCurrencyKey), 0};
    PrefsInt LevelComplete{std::string(Saves::LevelCompleteKey), 0};
    PrefsInt ChestKeys{std::string(Saves::ChestKeysKey), 0};
    PrefsInt BoughtPassagesCount{std::string(Saves::BoughtPassagesCountKey), 1};
    // Now() is evaluated at every creation but is used only when the store has no readable date
    // under the key.
    PrefsDateTime LastActivityDate{std::string(Saves::LastActivityDateKey), DateTime::Now()};
    PrefsInt IsRatedUs{std::string(Saves::IsRatedUsKey), 0};
    PrefsInt IsResetAvailable{std::string(Saves::IsResetAvailableKey), 0};
    PrefsInt IsInterstitialAvailable{std::string(Saves::IsInterstitialAvailableKey), 0};
    PrefsInt IsOfflineRewardAvailable{std::string(Saves::IsOfflineRewardAvailableKey), 0};
    PrefsString CurrentApplicationVersion{std::string(Saves::CurrentApplicationVersionKey), ""};
    // This key is the same text that the tutorial unlock helpers use as their prefix. Only a
    // non-empty tutorial id keeps their entries apart from this one.
    PrefsInt InitTutorial{std::string(Saves::InitTutorialKey), 0};
};

// Null before the first use and again after Reset. It owns every wrapper, so references handed out
// by the accessors end with it.
std::unique_ptr<Wrappers> gWrappers;

Wrappers& All() {
    if (!gWrappers) {
        // Every wrapper writes its default through the store; one flush at the end covers all.
        PrefsFlushBatch batch;
        // gWrappers stays null until the whole table is built. The limits source runs during that
        // time, so it must not call a Saves accessor: that would enter All() again and start
        // another creation.
        gWrappers = std::make_unique<Wrappers>();
    }
    return *gWrappers;
}

// Writes straight to the store, with no cache and no change event: prefix "TutorialCompletedKey"
// and id "Intro" give the entry "TutorialCompletedKeyIntro". It flushes even when the value was
// already there.
void SetTutorialKey(std::string_view prefix, const std::string& tutorialId, int value) {
    PrefsStore::Instance().SetInt(std::string(prefix) + tutorialId, value);
    FlushAfterChange();
}

bool TutorialKeyIsOne(std::string_view prefix, const std::string& tutorialId) {
    return PrefsStore::Instance().GetInt(std::string(prefix) + tutorialId, 0) == 1;
}

} // namespace

// --- PrefsDateTime ---------------------------------------------------------------------------

PrefsDateTime::PrefsDateTime(std::string key, DateTime valueIfNone) : _key(std::move(key)) {
    // The cache starts at MinValue, so the SetValue calls below see a change and write for any
    // other date.
    if (!HoldsEntryOf(_key, PrefsStore::EntryType::String, "PrefsDateTime")) {
        SetValue(valueIfNone);
        return;
    }
    const std::string text = PrefsStore::Instance().GetString(_key);
    if (const auto parsed = DateTime::ParseRoundTrip(text)) {
        // Going through SetValue also rewrites the stored text in the device's current offset:
        // 12:00+00:00 becomes 14:00+02:00 on a device two hours ahead of UTC.
        SetValue(*parsed);
        return;
    }
    // Only the game writes this key, so the text was changed outside it: keep it for a look.
    platform::Log::Errorf("prefs",
                          "PrefsDateTime \"{}\": stored text \"{}\" is not a round-trip "
                          "date-time; using {} until the next assignment",
                          _key, text, valueIfNone.ToLocalTime().ToRoundTripString());
    // Sets the cache directly because SetValue would overwrite the unreadable text. That text is
    // replaced once a value with different ticks is assigned.
    _valueCached = valueIfNone.ToLocalTime();
}

void PrefsDateTime::SetValue(DateTime value) {
    const DateTime local = value.ToLocalTime();
    const DateTime old = _valueCached;
    // The cache takes the new value before the tick test, so it is replaced even when the store
    // and the listeners are left alone.
    _valueCached = local;
    if (old.Ticks() == local.Ticks()) return;
    PrefsStore::Instance().SetString(_key, local.ToRoundTripString());
    FlushAfterChange();
    // Raised last, so a listener that calls Value() already gets the new date.
    OnChanged.Raise(local);
}

void PrefsDateTime::Add(platform::TimeSpan span) {
    SetValue(_valueCached.Add(span));
}

// --- Saves -----------------------------------------------------------------------------------

PrefsInt& Saves::PrivacyPolicy() {
    // Like every accessor below, this goes through All(), so whichever is called first creates the
    // whole table. The reference is valid until Reset; fetch it again afterwards.
    return All().PrivacyPolicy;
}
PrefsInt& Saves::SoundSetting() {
    return All().SoundSetting;
}
PrefsInt& Saves::VibrationSetting() {
    return All().VibrationSetting;
}
PrefsInt& Saves::HardCurrency() {
    return All().HardCurrency;
}
PrefsString& Saves::ApplicationVersion() {
    return All().ApplicationVersion;
}
PrefsString& Saves::LastLocation() {
    return All().LastLocation;
}
PrefsInt& Saves::CurrentContinentLevel() {
    return All().CurrentContinentLevel;
}
PrefsInt& Saves::ShowFPS() {
    return All().ShowFPS;
}
PrefsInt& Saves::FreeUpgradesCount() {
    return All().FreeUpgradesCount;
}
PrefsInt& Saves::IsWorldMapAvailable() {
    return All().IsWorldMapAvailable;
}
PrefsInt& Saves::IsDefaultTouchLayers() {
    return All().IsDefaultTouchLayers;
}
PrefsInt& Saves::VibrationNotAvailable() {
    return All().VibrationNotAvailable;
}
PrefsDouble& Saves::Doubloon() {
    return All().Doubloon;
}
PrefsInt& Saves::TotalResetsCount() {
    return All().TotalResetsCount;
}
PrefsInt& Saves::TotalLvlUpsCount() {
    return All().TotalLvlUpsCount;
}
PrefsFloat& Saves::DynamicImprovePriceCoef() {
    return All().DynamicImprovePriceCoef;
}
PrefsInt& Saves::InterstitialCount() {
    return All().InterstitialCount;
}
PrefsInt& Saves::RewardCount() {
    return All().RewardCount;
}
PrefsInt& Saves::UpgradeAdsButtonsCount() {
    return All().UpgradeAdsButtonsCount;
}
PrefsInt& Saves::IsOldTutorialFinished() {
    return All().IsOldTutorialFinished;
}
PrefsInt& Saves::HouseObjectBoughtLock() {
    return All().HouseObjectBoughtLock;
}
PrefsInt& Saves::SoftCurrency() {
    return All().SoftCurrency;
}
PrefsInt& Saves::LevelComplete() {
    return All().LevelComplete;
}
PrefsInt& Saves::ChestKeys() {
    return All().ChestKeys;
}
PrefsInt& Saves::BoughtPassagesCount() {
    return All().BoughtPassagesCount;
}
PrefsDateTime& Saves::LastActivityDate() {
    return All().LastActivityDate;
}
PrefsInt& Saves::IsRatedUs() {
    return All().IsRatedUs;
}
PrefsInt& Saves::IsResetAvailable() {
    return All().IsResetAvailable;
}
PrefsInt& Saves::IsInterstitialAvailable() {
    return All().IsInterstitialAvailable;
}
PrefsInt& Saves::IsOfflineRewardAvailable() {
    return All().IsOfflineRewardAvailable;
}
PrefsString& Saves::CurrentApplicationVersion() {
    return All().CurrentApplicationVersion;
}
PrefsInt& Saves::InitTutorial() {
    return All().InitTutorial;
}

bool Saves::IsFirstApplicationStart() {
    // Creates the table first, so its closing flush comes before the flag is stored and does not
    // include it.
    All();
    PrefsStore& store = PrefsStore::Instance();
    // Tests presence, not value, so even a stored 0 means the game has started before. Only one
    // caller gets true; later calls in the same run get false.
    if (store.HasKey(FirstApplicationStartKey)) return false;
    store.SetInt(FirstApplicationStartKey, 1);
    return true;
}

void Saves::SetBalanceLimitsSource(BalanceLimits (*source)()) {
    // Null brings back the default limits. Reset leaves the source installed.
    limitsSource = source;
}

float Saves::GetDynamicImprovePriceCoef() {
    // Returned as held: limits are applied when setting, so a value stored under older limits is
    // not clamped here.
    return All().DynamicImprovePriceCoef.Value();
}

void Saves::SetDynamicImprovePriceCoef(float value) {
    const Saves::BalanceLimits limits = CurrentLimits();
    const float lo = limits.minDynamicRewardCoef;
    const float hi = limits.maxDynamicRewardCoef;
    // With limits 1 and 3, 5 gives min(5, 3) = 3. With min 4 above max 3, 2 gives max(4, 2) = 4,
    // where std::clamp would be undefined. The argument order also turns NaN into the minimum.
    All().DynamicImprovePriceCoef.SetValue(std::max(lo, std::min(value, hi)));
}

void Saves::SetTutorialUnlocked(const std::string& tutorialId) {
    All();
    // Despite the key's name, 1 means unlocked.
    SetTutorialKey(TutorialLockedKey, tutorialId, 1);
}

void Saves::SetTutorialCompleted(const std::string& tutorialId) {
    All();
    SetTutorialKey(TutorialCompletedKey, tutorialId, 1);
}

void Saves::SetTutorialUnCompleted(const std::string& tutorialId) {
    All();
    // Stores 0 instead of removing the entry; IsTutorialCompleted reads both as false.
    SetTutorialKey(TutorialCompletedKey, tutorialId, 0);
}

bool Saves::IsTutorialUnlocked(const std::string& tutorialId) {
    All();
    return TutorialKeyIsOne(TutorialLockedKey, tutorialId);
}

bool Saves::IsTutorialCompleted(const std::string& tutorialId) {
    All();
    return TutorialKeyIsOne(TutorialCompletedKey, tutorialId);
}

bool Saves::IsOldTutorialFirstStepExist() {
    All();
    return platform::FileExists(platform::Application::persistentDataPath() +
                                "/tutorial_step_1.dat");
}

void Saves::Reset() {
    // The store itself is untouched.
    gWrappers.reset();
}

bool Saves::IsCreated() {
    // Does not go through All(), so asking never creates the wrappers.
    return gWrappers != nullptr;
}

} // namespace Modules::Saves
