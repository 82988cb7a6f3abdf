// Float preferences refuse values the store's JSON cannot hold.
#include "core/PrefsFloat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "PrefsTestFixture.h"

using Modules::Saves::PrefsFloat;

namespace {
using PrefsStoreFloat = PrefsTestFixture;
}

TEST_F(PrefsStoreFloat, NonFiniteValuesAreRefused) {
    const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (const float value : values) {
        // Building the wrapper stores its default, so the inode is sampled only afterwards. From
        // then on the two refused calls, SetValue and Add, must leave the file alone and log once
        // each.
        PrefsFloat f("F", 1.25f);
        int raised = 0;
        f.OnChanged.Add(&raised, "n", [&](const float&) { ++raised; });
        const ino_t before = Inode();
        platform::LogCapture log;
        f.SetValue(value);
        f.Add(value);
        EXPECT_EQ(f.Value(), 1.25f);
        EXPECT_EQ(raised, 0);
        EXPECT_EQ(Inode(), before);
        EXPECT_EQ(log.Count("non-finite"), 2u);
    }
    PrefsFloat big("Big", FLT_MAX);
    big.Add(FLT_MAX);
    EXPECT_EQ(big.Value(), FLT_MAX) << "an Add that overflows to infinity is refused";
    // Restart drops whatever was not flushed, so reading FLT_MAX against a default of 0 shows that
    // the constructor's default reached the disk.
    Restart();
    EXPECT_EQ(PrefsFloat("Big", 0.0f).Value(), FLT_MAX);
}

TEST_F(PrefsStoreFloat, ValueWrittenBitExact) {
    const float values[] = {0.1f, 1.0f / 3, FLT_MIN, FLT_TRUE_MIN, -FLT_MAX, 16777215.0f};
    for (const float value : values) {
        PrefsFloat("F", 0.0f).SetValue(value);
        Restart();
        // The fallback 9.0 is not among the test values, so a lost write cannot pass. Comparing
        // bits is stricter than comparing floats and catches a last-digit change in the text form.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(PrefsFloat("F", 9.0f).Value()),
                  std::bit_cast<std::uint32_t>(value));
    }
}
