// The Saves holder: its key table and defaults, what a fresh install writes, write-through
// rules of the wrappers, the clamped price coefficient, tutorial keys and the first-start flag.
#include "core/Saves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "PrefsTestFixture.h"

using Modules::Saves::PrefsDouble;
using Modules::Saves::PrefsFloat;
using Modules::Saves::PrefsInt;
using Modules::Saves::PrefsString;
using Modules::Saves::Saves;

namespace {

using SavesFixture = PrefsTestFixture;

// Each row holds a pointer to a static accessor. The accessor is called inside the test, because
// calling it while this table is initialised would build the holder before the fixture has set the
// data folder.
struct IntRow {
    PrefsInt& (*wrapper)();
    const char* key;
    int fallback;
};

// Keys are spelled out as literals because they are the names in players' files, and a changed key
// would orphan the stored value. They cannot be derived from the accessor: LevelComplete is stored
// under "Level" and InitTutorial under "TutorialLockedKey".
const IntRow INT_ROWS[] = {
    {&Saves::PrivacyPolicy, "PrivacyPolicy", 0},
    {&Saves::SoundSetting, "SoundSetting", 1},
    {&Saves::VibrationSetting, "VibrationSetting", 1},
    {&Saves::HardCurrency, "HardCurrency", 0},
    {&Saves::CurrentContinentLevel, "CurrentContinentLevelKey", 1},
    {&Saves::ShowFPS, "ShowFPSKey", 1},
    {&Saves::FreeUpgradesCount, "FreeUpgradesCountKey", 0},
    {&Saves::IsWorldMapAvailable, "IsWorldMapAvailableKey", 0},
    {&Saves::IsDefaultTouchLayers, "IsDefaultTouchLayersKey", 0},
    {&Saves::VibrationNotAvailable, "VibrationNotAvailableKey", 0},
    {&Saves::TotalResetsCount, "TotalResetsCountKey", 0},
    {&Saves::TotalLvlUpsCount, "TotalLvlUpsCountKey", 0},
    {&Saves::InterstitialCount, "InterstitialCountKey", 0},
    {&Saves::RewardCount, "RewardCountKey", 0},
    {&Saves::UpgradeAdsButtonsCount, "UpgradeAdsButtonsCountKey", 3},
    {&Saves::IsOldTutorialFinished, "IsOldTutorialFinishedKey", 0},
    {&Saves::HouseObjectBoughtLock, "HouseObjectBoughtLockKey", 0},
    {&Saves::SoftCurrency, "SoftCurrency", 0},
    {&Saves::LevelComplete, "Level", 0},
    {&Saves::ChestKeys, "ChestKeys", 0},
    {&Saves::BoughtPassagesCount, "BoughtPassagesCountKey", 1},
    {&Saves::IsRatedUs, "IsRatedUsKey", 0},
    {&Saves::IsResetAvailable, "IsResetAvailableKey", 0},
    {&Saves::IsInterstitialAvailable, "IsInterstitialAvailableKey", 0},
    {&Saves::IsOfflineRewardAvailable, "IsOfflineRewardAvailableKey", 0},
    {&Saves::InitTutorial, "TutorialLockedKey", 0},
};

} // namespace

TEST_F(SavesFixture, TableKeysAndDefaults) {
    for (const IntRow& row : INT_ROWS) {
        EXPECT_EQ(row.wrapper().Key(), row.key);
        EXPECT_EQ(row.wrapper().Value(), row.fallback) << row.key;
    }
    struct StringRow {
        PrefsString& (*wrapper)();
        const char* key;
        const char* fallback;
    };
    const StringRow strings[] = {
        {&Saves::ApplicationVersion, "CurrentApplicationVersion", ""},
        {&Saves::LastLocation, "LastLocationKey", "continent_1"},
        {&Saves::CurrentApplicationVersion, "CurrentApplicationVersionKey", ""},
    };
    for (const StringRow& row : strings) {
        EXPECT_EQ(row.wrapper().Key(), row.key);
        EXPECT_EQ(row.wrapper().Value(), row.fallback) << row.key;
    }
    EXPECT_EQ(Saves::Doubloon().Key(), "DoubloonKey");
    EXPECT_EQ(Saves::Doubloon().Value(), 0.0);
    EXPECT_EQ(Saves::DynamicImprovePriceCoef().Key(), "DynamicImprovePriceCoefKey");
    EXPECT_EQ(Saves::GetDynamicImprovePriceCoef(), 1.0f);
    EXPECT_EQ(Saves::LastActivityDate().Key(), "LastActivityDateKey");
    // The default date is the current time, which the fixture pins to noon UTC. The text form has
    // seven fraction digits and a numeric offset, even for UTC.
    EXPECT_EQ(Saves::LastActivityDate().Value().ToRoundTripString(),
              "2024-05-01T12:00:00.0000000+00:00");

    // The look-alikes: same-looking names, different keys, and two names for one key.
    EXPECT_EQ(Saves::ApplicationVersionKey, "CurrentApplicationVersion");
    // ApplicationVersion and CurrentApplicationVersion are separate entries whose keys differ only
    // by the "Key" suffix, so mixing them up would read the wrong one.
    EXPECT_EQ(Saves::CurrentApplicationVersionKey, "CurrentApplicationVersionKey");
    EXPECT_EQ(Saves::InitTutorialKey, Saves::TutorialLockedKey);
    EXPECT_EQ(Saves::TutorialCompletedKey, "TutorialCompletedKey");
    EXPECT_EQ(Saves::CurrentAccountLevelKey, "CurrentAccountLevelKey");
    EXPECT_EQ(Saves::MoneyCountKey, "MoneyCountKey");
}

// One accessor call builds the whole holder, so asking for SoundSetting writes the defaults of the
// others too. Integers with a zero default and the Doubloon value stay out of the file, while
// empty strings are written.
TEST_F(SavesFixture, FreshInstallWritesOnlyNonZeroAndStringDefaults) {
    EXPECT_FALSE(Saves::IsCreated());
    (void)Saves::SoundSetting();
    EXPECT_TRUE(Saves::IsCreated());
    EXPECT_FALSE(Store().IsDirty()) << "creation ends with a flush";
    const auto expected = nlohmann::json::parse(R"({
        "BoughtPassagesCountKey": {"int": 1},
        "CurrentApplicationVersion": {"string": ""},
        "CurrentApplicationVersionKey": {"string": ""},
        "CurrentContinentLevelKey": {"int": 1},
        "DynamicImprovePriceCoefKey": {"float": 1.0},
        "LastActivityDateKey": {"string": "2024-05-01T12:00:00.0000000+00:00"},
        "LastLocationKey": {"string": "continent_1"},
        "ShowFPSKey": {"int": 1},
        "SoundSetting": {"int": 1},
        "UpgradeAdsButtonsCountKey": {"int": 3},
        "VibrationSetting": {"int": 1}
    })");
    // Both sides are compared as parsed JSON, so key order and spacing in the file do not matter.
    EXPECT_EQ(nlohmann::json::parse(ReadFile()), expected);
}

// With the only possible flush failing, no later flush may have written the file.
TEST_F(SavesFixture, CreationFlushesOnceAtItsEnd) {
    // The fault hits a single write, as the successful Flush further down shows. Had creation
    // flushed after each default, the second flush would have produced the file and the check for
    // its absence would fail.
    platform::InjectAtomicWriteFault(platform::AtomicWriteStep::Rename, EIO);
    platform::LogCapture log;
    (void)Saves::PrivacyPolicy();
    EXPECT_EQ(log.Count("flush of"), 1u);
    EXPECT_FALSE(platform::FileExists(path));
    EXPECT_TRUE(Store().IsDirty()) << "the defaults wait for the next flush";
    ASSERT_TRUE(Store().Flush().ok());
    // The 11 entries are six non-zero integers, three strings, the price coefficient and the date.
    EXPECT_EQ(nlohmann::json::parse(ReadFile()).size(), 11u);
}

// There is no Flush before the Restart, which discards unflushed changes. The values can survive
// only if each setter wrote to disk by itself. All four differ from their defaults, so a fallback
// would be noticed.
TEST_F(SavesFixture, StoredValuesWinOverDefaultsOnNextStart) {
    Saves::SoundSetting().SetValue(0);
    Saves::LastLocation().SetValue("continent_2");
    Saves::Doubloon().SetValue(12.5);
    Saves::SetDynamicImprovePriceCoef(2.25f);
    Restart();
    EXPECT_EQ(Saves::SoundSetting().Value(), 0);
    EXPECT_EQ(Saves::LastLocation().Value(), "continent_2");
    EXPECT_EQ(Saves::Doubloon().Value(), 12.5);
    EXPECT_EQ(Saves::GetDynamicImprovePriceCoef(), 2.25f);
}

TEST_F(SavesFixture, EffectiveChangeWritesFlushesAndRaises) {
    std::vector<int> seen;
    int owner = 0;
    // Reaching the wrapper here also creates the holder and flushes its defaults, so the inode
    // sampled next already belongs to the finished file. Sampled earlier, it would change through
    // creation alone.
    Saves::HardCurrency().OnChanged.Add(&owner, "seen", [&](const int& v) { seen.push_back(v); });
    const ino_t before = Inode();
    Saves::HardCurrency().Add(5);
    EXPECT_NE(Inode(), before) << "flushed at once";
    EXPECT_FALSE(Store().IsDirty());
    EXPECT_EQ(nlohmann::json::parse(ReadFile())["HardCurrency"]["int"], 5);
    EXPECT_EQ(seen, std::vector<int>{5});
}

// Both assignments repeat the current value. SoundSetting has a stored 1, whereas PrivacyPolicy
// has only its zero default and no entry in the file; neither case may write or notify.
TEST_F(SavesFixture, IntSetToCurrentValueWritesAndRaisesNothing) {
    int raised = 0;
    int owner = 0;
    Saves::SoundSetting().OnChanged.Add(&owner, "n", [&](const int&) { ++raised; });
    const ino_t before = Inode();
    Saves::SoundSetting().SetValue(1);
    Saves::PrivacyPolicy().SetValue(0);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Inode(), before);
    EXPECT_FALSE(Store().IsDirty());
}

// Unlike the integer wrapper, the double wrapper does not compare with the current value first, so
// assigning 0.0 over 0.0 counts as a change both times.
TEST_F(SavesFixture, DoubleSetToCurrentValueWritesAndRaises) {
    int raised = 0;
    int owner = 0;
    Saves::Doubloon().OnChanged.Add(&owner, "n", [&](const double&) { ++raised; });
    ASSERT_FALSE(Store().HasKey("DoubloonKey"))
        << "built with the key alone: nothing on a fresh install";
    const ino_t before = Inode();
    Saves::Doubloon().SetValue(0.0);
    EXPECT_EQ(raised, 1);
    // A second inode sample separates the two assignments; comparing with the first one alone
    // would not show that the repeat wrote again.
    const ino_t after = Inode();
    EXPECT_NE(after, before);
    Saves::Doubloon().SetValue(0.0);
    EXPECT_EQ(raised, 2);
    EXPECT_NE(Inode(), after);
    // Doubles are kept as text in a string entry, so the value is read back with GetString.
    EXPECT_EQ(Store().GetString("DoubloonKey"), "0");
}

// The setter limits the coefficient to the range 1 to 3, so 10 becomes 3 and 0.5 becomes 1.
// Infinities go to the nearer bound. NaN compares false with everything, so it needs a defined
// result, which is the lower bound.
TEST_F(SavesFixture, DynamicImprovePriceCoefIsClampedToBalanceBounds) {
    struct Case {
        float value;
        float stored;
    };
    const Case cases[] = {{10.0f, 3.0f},
                          {0.5f, 1.0f},
                          {2.0f, 2.0f},
                          {3.0f, 3.0f},
                          {1.0f, 1.0f},
                          {-5.0f, 1.0f},
                          {std::numeric_limits<float>::infinity(), 3.0f},
                          {-std::numeric_limits<float>::infinity(), 1.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const Case& c : cases) {
        Saves::SetDynamicImprovePriceCoef(c.value);
        EXPECT_EQ(Saves::GetDynamicImprovePriceCoef(), c.stored) << c.value;
        // The store is checked as well as the getter, so clamping only on reading would not pass.
        EXPECT_EQ(Store().GetFloat("DynamicImprovePriceCoefKey"), c.stored) << c.value;
    }
}

// A tutorial counts as completed or unlocked only when its entry is an integer equal to exactly 1.
// Other integers such as 2 and -1 do not count, nor does the string "1", nor a missing key.
TEST_F(SavesFixture, TutorialKeysCountOnlyAStoredOne) {
    WriteFile(R"({"TutorialCompletedKeyA":{"int":1},"TutorialCompletedKeyB":{"int":2},
                  "TutorialCompletedKeyC":{"int":-1},"TutorialCompletedKeyD":{"int":0},
                  "TutorialCompletedKeyE":{"string":"1"},"TutorialLockedKeyA":{"int":1},
                  "TutorialLockedKeyB":{"int":2}})");
    Restart();
    struct Case {
        const char* id;
        bool completed;
        bool unlocked;
    };
    const Case cases[] = {{"A", true, true},   {"B", false, false}, {"C", false, false},
                          {"D", false, false}, {"E", false, false}, {"Missing", false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Saves::IsTutorialCompleted(c.id), c.completed) << c.id;
        EXPECT_EQ(Saves::IsTutorialUnlocked(c.id), c.unlocked) << c.id;
    }
}

// The key is the prefix followed directly by the id, as in "TutorialLockedKeyWorldMap". The
// Restart calls show that each setter flushes by itself.
TEST_F(SavesFixture, TutorialSettersWriteUnderPrefixedKeys) {
    Saves::SetTutorialUnlocked("WorldMap");
    Saves::SetTutorialCompleted("WorldMap");
    Restart();
    EXPECT_TRUE(Saves::IsTutorialUnlocked("WorldMap"));
    EXPECT_TRUE(Saves::IsTutorialCompleted("WorldMap"));
    EXPECT_EQ(Store().GetInt("TutorialLockedKeyWorldMap"), 1);
    EXPECT_EQ(Store().GetInt("TutorialCompletedKeyWorldMap"), 1);
    Saves::SetTutorialUnCompleted("WorldMap");
    Restart();
    EXPECT_FALSE(Saves::IsTutorialCompleted("WorldMap"));
    // The fallback of -1 tells a stored 0 from a missing entry: undoing completion writes 0 and
    // does not delete the key.
    EXPECT_EQ(Store().GetInt("TutorialCompletedKeyWorldMap", -1), 0);
    EXPECT_EQ(Saves::InitTutorial().Value(), 0) << "the bare prefix key is untouched";
}

// The first call returns true and stores 1 under its key, and that entry makes later calls return
// false.
TEST_F(SavesFixture, FirstApplicationStartIsTrueOnceAcrossTwoStarts) {
    EXPECT_TRUE(Saves::IsFirstApplicationStart());
    EXPECT_FALSE(Saves::IsFirstApplicationStart());
    EXPECT_TRUE(Store().IsDirty()) << "stored without a flush of its own";
    // The flag is only in memory so far. Without this Flush the Restart would lose it and the next
    // call would return true again.
    ASSERT_TRUE(Store().Flush().ok());
    Restart();
    EXPECT_FALSE(Saves::IsFirstApplicationStart());
    EXPECT_EQ(Store().GetInt("FirstApplicationStart"), 1);
}

// The answer is looked up on each call and not remembered, so it changes as soon as the file
// appears in or leaves the data folder.
TEST_F(SavesFixture, OldTutorialFirstStepFollowsTheFile) {
    EXPECT_FALSE(Saves::IsOldTutorialFirstStepExist());
    ASSERT_TRUE(platform::WriteFileAtomically(folder + "/tutorial_step_1.dat", "x").ok());
    EXPECT_TRUE(Saves::IsOldTutorialFirstStepExist());
    std::remove((folder + "/tutorial_step_1.dat").c_str());
    EXPECT_FALSE(Saves::IsOldTutorialFirstStepExist());
}

// Each entry exists but has a type its wrapper does not read. Such a wrapper behaves as if the key
// were missing and takes its default, so ShowFPS yields 1 and not the stored 0.0.
TEST_F(SavesFixture, EntryOfAnotherTypeCountsAsAbsent) {
    WriteFile(R"({"SoundSetting":{"string":"loud"},"DoubloonKey":{"int":5},
                  "LastLocationKey":{"int":2},"ShowFPSKey":{"float":0.0},
                  "LastActivityDateKey":{"int":1}})");
    Restart();
    platform::LogCapture log;
    EXPECT_EQ(Saves::SoundSetting().Value(), 1);
    // The first accessor builds every wrapper, so all five mismatches are already logged although
    // only SoundSetting has been asked for.
    EXPECT_EQ(log.Count("taken as absent"), 5u);
    EXPECT_EQ(Saves::Doubloon().Value(), 0.0);
    EXPECT_EQ(Saves::LastLocation().Value(), "continent_1");
    EXPECT_EQ(Saves::ShowFPS().Value(), 1);
    EXPECT_EQ(Store().GetInt("SoundSetting"), 1) << "the default took the key over";
    EXPECT_EQ(Store().TypeOf("DoubloonKey"), platform::PrefsStore::EntryType::Int)
        << "a key-alone wrapper writes nothing";
}

TEST_F(SavesFixture, DateTimeIsStoredAsLocalRoundTripText) {
    ::setenv("TZ", "ABC-2", 1);
    ::tzset();
    // POSIX zone strings count westward, so "ABC-2" lies two hours east of UTC. The zone has to be
    // set before this first access, which stores the default: noon UTC becomes 14:00 with offset
    // +02:00.
    auto& date = Saves::LastActivityDate();
    EXPECT_EQ(Store().GetString("LastActivityDateKey"), "2024-05-01T14:00:00.0000000+02:00");
    std::vector<std::string> seen;
    int owner = 0;
    date.OnChanged.Add(&owner, "d",
                       [&](const platform::DateTime& v) { seen.push_back(v.ToRoundTripString()); });
    // 90.5 seconds after 14:00:00 is 14:01:30.5, and the half second survives in the fraction
    // digits.
    date.Add(platform::TimeSpan::FromSeconds(90.5));
    EXPECT_EQ(Store().GetString("LastActivityDateKey"), "2024-05-01T14:01:30.5000000+02:00");
    // 12:01:30.5 UTC is 14:01:30.5 at +02:00. Dates are compared as instants, so the list of seen
    // values still has one entry.
    date.SetValue(*platform::DateTime::ParseIso8601("2024-05-01T12:01:30.5Z"));
    EXPECT_EQ(seen, std::vector<std::string>{"2024-05-01T14:01:30.5000000+02:00"})
        << "the same instant given in UTC is no change";
    date.SetValue(*platform::DateTime::ParseIso8601("2030-01-01T00:00:00Z"));
    EXPECT_EQ(Store().GetString("LastActivityDateKey"), "2030-01-01T02:00:00.0000000+02:00");
}

// Midnight at +03:00 is 21:00 UTC on the previous day. The stored offset is used to find the
// instant, which is then shown in the local zone, here UTC.
TEST_F(SavesFixture, DateTimeWithForeignOffsetIsReadAsLocal) {
    WriteFile(R"({"LastActivityDateKey":{"string":"2024-01-01T00:00:00.0000000+03:00"}})");
    Restart();
    EXPECT_EQ(Saves::LastActivityDate().Value().ToRoundTripString(),
              "2023-12-31T21:00:00.0000000+00:00");
}

TEST_F(SavesFixture, UnreadableDateTimeKeepsDefaultAndStoredText) {
    // Refused are a plain word, a date without fraction digits and numeric offset, a cut-off
    // offset, an empty string and 30 February. The second text is one that ParseIso8601 accepts
    // elsewhere, so the stored form is checked more strictly.
    const char* texts[] = {"yesterday", "2024-05-01T12:00:00Z", "2024-05-01T12:00:00.0000000+2", "",
                           "2024-02-30T00:00:00.0000000+00:00"};
    for (const char* text : texts) {
        WriteFile(nlohmann::json{{"LastActivityDateKey", {{"string", text}}}}.dump());
        Restart();
        // The capture must open before the first accessor, because the stored text is parsed and
        // the warning logged while the holder is being built.
        platform::LogCapture log;
        EXPECT_EQ(Saves::LastActivityDate().Value().ToRoundTripString(),
                  "2024-05-01T12:00:00.0000000+00:00")
            << text;
        EXPECT_EQ(Store().GetString("LastActivityDateKey"), text)
            << "left until the next assignment";
        EXPECT_TRUE(log.Contains("LastActivityDateKey")) << text;
        // Add starts from the default in memory, the pinned noon, so one second later is 12:00:01.
        // This effective change is what finally replaces the unreadable text.
        Saves::LastActivityDate().Add(platform::TimeSpan::FromSeconds(1));
        EXPECT_EQ(Store().GetString("LastActivityDateKey"), "2024-05-01T12:00:01.0000000+00:00");
    }
}
