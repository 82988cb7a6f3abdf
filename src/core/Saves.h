// The static holder of every preference the game keeps: one typed wrapper per key, created
// together in table order the first time any member is used, plus the key texts and the
// helpers for keys without a wrapper (tutorial progress, first start).
#pragma once

#include <string>
#include <string_view>

#include "core/PrefsDouble.h"
#include "core/PrefsFloat.h"
#include "core/PrefsInt.h"
#include "core/PrefsString.h"
#include "platform/clock.h"
#include "platform/event.h"

// Declared opaque: the enumeration and its names belong to the tutorial.
enum class TutorialID : int;

namespace Modules::Saves {

class Saves {
public:
    // A local date-time preference stored as its round-trip "O" text with the offset, e.g.
    // 2024-05-01T12:00:00.0000000+00:00. Stored text that does not parse exactly keeps the
    // default in memory and stays in the store until the next assignment (logged).
    class PrefsDateTime {
    public:
        static constexpr std::string_view FMT = "O";

        PrefsDateTime(std::string key, platform::DateTime valueIfNone);
        PrefsDateTime(const PrefsDateTime&) = delete;
        PrefsDateTime& operator=(const PrefsDateTime&) = delete;

        platform::DateTime Value() const { return _valueCached; }
        // Kept as local time; an equal tick count does nothing.
        void SetValue(platform::DateTime value);
        void Add(platform::TimeSpan span);

        const std::string& Key() const { return _key; }

        platform::Event<platform::DateTime> OnChanged;

    private:
        std::string _key;
        platform::DateTime _valueCached = platform::DateTime::MinValue();
    };

    static constexpr std::string_view PrivacyPolicyKey = "PrivacyPolicy";
    static constexpr std::string_view SoundSettingKey = "SoundSetting";
    static constexpr std::string_view VibrationSettingKey = "VibrationSetting";
    static constexpr std::string_view HardCurrencyKey = "HardCurrency";
    static constexpr std::string_view ApplicationVersionKey = "CurrentApplicationVersion";
    static constexpr std::string_view LastLocationKey = "LastLocationKey";
    static constexpr std::string_view CurrentContinentLevelKey = "CurrentContinentLevelKey";
    static constexpr std::string_view ShowFPSKey = "ShowFPSKey";
    static constexpr std::string_view FreeUpgradesCountKey = "FreeUpgradesCountKey";
    static constexpr std::string_view IsWorldMapAvailableKey = "IsWorldMapAvailableKey";
    static constexpr std::string_view IsDefaultTouchLayersKey = "IsDefaultTouchLayersKey";
    static constexpr std::string_view VibrationNotAvailableKey = "VibrationNotAvailableKey";
    static constexpr std::string_view DoubloonKey = "DoubloonKey";
    static constexpr std::string_view TotalResetsCountKey = "TotalResetsCountKey";
    static constexpr std::string_view TotalLvlUpsCountKey = "TotalLvlUpsCountKey";
    static constexpr std::string_view DynamicImprovePriceCoefKey = "DynamicImprovePriceCoefKey";
    static constexpr std::string_view InterstitialCountKey = "InterstitialCountKey";
    static constexpr std::string_view RewardCountKey = "RewardCountKey";
    static constexpr std::string_view UpgradeAdsButtonsCountKey = "UpgradeAdsButtonsCountKey";
    static constexpr std::string_view IsOldTutorialFinishedKey = "IsOldTutorialFinishedKey";
    static constexpr std::string_view HouseObjectBoughtLockKey = "HouseObjectBoughtLockKey";
    static constexpr std::string_view SoftCurrencyKey = "SoftCurrency";
    static constexpr std::string_view LevelCompleteKey = "Level";
    static constexpr std::string_view ChestKeysKey = "ChestKeys";
    static constexpr std::string_view BoughtPassagesCountKey = "BoughtPassagesCountKey";
    static constexpr std::string_view LastActivityDateKey = "LastActivityDateKey";
    static constexpr std::string_view IsRatedUsKey = "IsRatedUsKey";
    static constexpr std::string_view IsResetAvailableKey = "IsResetAvailableKey";
    static constexpr std::string_view IsInterstitialAvailableKey = "IsInterstitialAvailableKey";
    static constexpr std::string_view IsOfflineRewardAvailableKey = "IsOfflineRewardAvailableKey";
    static constexpr std::string_view CurrentApplicationVersionKey = "CurrentApplicationVersionKey";
    static constexpr std::string_view InitTutorialKey = "TutorialLockedKey";
    static constexpr std::string_view CurrentAccountLevelKey = "CurrentAccountLevelKey";
    static constexpr std::string_view MoneyCountKey = "MoneyCountKey";
    static constexpr std::string_view TutorialLockedKey = "TutorialLockedKey";
    static constexpr std::string_view TutorialCompletedKey = "TutorialCompletedKey";
    static constexpr std::string_view FirstApplicationStartKey = "FirstApplicationStart";

    // The key table, in creation order.
    static PrefsInt& PrivacyPolicy();
    static PrefsInt& SoundSetting();
    static PrefsInt& VibrationSetting();
    static PrefsInt& HardCurrency();
    static PrefsString& ApplicationVersion();
    static PrefsString& LastLocation();
    static PrefsInt& CurrentContinentLevel();
    static PrefsInt& ShowFPS();
    static PrefsInt& FreeUpgradesCount();
    static PrefsInt& IsWorldMapAvailable();
    static PrefsInt& IsDefaultTouchLayers();
    static PrefsInt& VibrationNotAvailable();
    static PrefsDouble& Doubloon();
    static PrefsInt& TotalResetsCount();
    static PrefsInt& TotalLvlUpsCount();
    static PrefsFloat& DynamicImprovePriceCoef();
    static PrefsInt& InterstitialCount();
    static PrefsInt& RewardCount();
    static PrefsInt& UpgradeAdsButtonsCount();
    static PrefsInt& IsOldTutorialFinished();
    static PrefsInt& HouseObjectBoughtLock();
    // Further wrappers with no reader or writer elsewhere.
    static PrefsInt& SoftCurrency();
    static PrefsInt& LevelComplete();
    static PrefsInt& ChestKeys();
    static PrefsInt& BoughtPassagesCount();
    static PrefsDateTime& LastActivityDate();
    static PrefsInt& IsRatedUs();
    static PrefsInt& IsResetAvailable();
    static PrefsInt& IsInterstitialAvailable();
    static PrefsInt& IsOfflineRewardAvailable();
    static PrefsString& CurrentApplicationVersion();
    static PrefsInt& InitTutorial();

    // True exactly once per install: the first call stores "FirstApplicationStart" = 1
    // (flushed with the next flush, not at once).
    static bool IsFirstApplicationStart();

    // The balance values this holder seeds and clamps with. They belong to the balance asset;
    // the economy installs the source that reads them, so this layer never reaches up into it.
    // Without a source the balance asset's class defaults hold.
    struct BalanceLimits {
        int maxAdsButton = 3;
        float minDynamicRewardCoef = 1.0f;
        float maxDynamicRewardCoef = 3.0f;
    };
    static void SetBalanceLimitsSource(BalanceLimits (*source)());

    static float GetDynamicImprovePriceCoef();
    // Clamped as max(min, min(value, max)) with the balance settings' dynamic reward bounds,
    // so a min above max still gives a defined result (min).
    static void SetDynamicImprovePriceCoef(float value);

    // Tutorial keys: "TutorialLockedKey" / "TutorialCompletedKey" + the tutorial's id name.
    static void SetTutorialUnlocked(const std::string& tutorialId);
    static void SetTutorialCompleted(const std::string& tutorialId);
    static void SetTutorialUnCompleted(const std::string& tutorialId);
    // Only a stored 1 counts.
    static bool IsTutorialUnlocked(const std::string& tutorialId);
    static bool IsTutorialCompleted(const std::string& tutorialId);
    // The same keys by id (defined beside the id's names).
    static void SetTutorialUnlocked(TutorialID id);
    static void SetTutorialCompleted(TutorialID id);
    static bool IsTutorialUnlocked(TutorialID id);
    static bool IsTutorialCompleted(TutorialID id);

    // Whether the older tutorial left "tutorial_step_1.dat" in the data folder.
    static bool IsOldTutorialFirstStepExist();

    // Drops every wrapper (and their listeners); the next use creates them again from the
    // store. For tests that simulate a restart, together with PrefsStore::ResetInstance.
    static void Reset();
    static bool IsCreated();
};

} // namespace Modules::Saves
