// Integer preferences: saturating Add, and reading stored values versus defaults.
#include "core/PrefsInt.h"

#include <gtest/gtest.h>

#include <climits>

#include "PrefsTestFixture.h"

using Modules::Saves::PrefsInt;

namespace {
using PrefsIntFixture = PrefsTestFixture;
}

TEST_F(PrefsIntFixture, AddSaturatesAtTheIntRange) {
    struct Case {
        int start;
        int amount;
        int result;
        bool saturated;
    };
    // The flag depends on the exact sum, not on landing at a limit: INT32_MAX - 5 plus 5 gives
    // INT32_MAX with no warning, while -1 plus INT32_MIN is one below the range and is clamped
    // with one.
    const Case cases[] = {
        {INT32_MAX - 1, 5, INT32_MAX, true},     {INT32_MAX, 1, INT32_MAX, true},
        {INT32_MAX, INT32_MAX, INT32_MAX, true}, {INT32_MIN + 1, -5, INT32_MIN, true},
        {INT32_MIN, -1, INT32_MIN, true},        {-1, INT32_MIN, INT32_MIN, true},
        {0, INT32_MIN, INT32_MIN, false},        {INT32_MIN, INT32_MAX, -1, false},
        {INT32_MAX - 5, 5, INT32_MAX, false},    {5, -3, 2, false}};
    for (const Case& c : cases) {
        PrefsInt counter("Counter", 0);
        // The key keeps the previous row's result, so the start value is set explicitly, before
        // the log capture opens.
        counter.SetValue(c.start);
        platform::LogCapture log;
        counter.Add(c.amount);
        EXPECT_EQ(counter.Value(), c.result) << c.start << " + " << c.amount;
        EXPECT_EQ(Store().GetInt("Counter"), c.result);
        EXPECT_EQ(log.Contains("leaves the int range"), c.saturated)
            << c.start << " + " << c.amount;
    }
}

TEST_F(PrefsIntFixture, KeyAloneReadsWithoutWriting) {
    {
        PrefsInt absent("Absent");
        EXPECT_EQ(absent.Value(), 0);
        EXPECT_FALSE(Store().HasKey("Absent"));
    }
    WriteFile(R"({"Stored":{"int":-7}})");
    // The store has already read the folder, so the new file is seen only after it is dropped.
    Restart();
    PrefsInt stored("Stored");
    PrefsInt withDefault("Stored", 9);
    // A stored value beats the default: 9 is neither returned nor written over -7.
    EXPECT_EQ(stored.Value(), -7);
    EXPECT_EQ(withDefault.Value(), -7);
    PrefsInt zeroDefault("Zero", 0);
    EXPECT_FALSE(Store().HasKey("Zero")) << "a zero default equals the starting cache";
    PrefsInt nonZero("NonZero", 4);
    EXPECT_EQ(Store().GetInt("NonZero"), 4);
}
