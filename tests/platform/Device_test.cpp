// The OS API level and haptics stand-ins.
#include "platform/device.h"

#include "platform/log.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Device, ApiLevelDefaultsTo34AndCanBeSet) {
    // The default has to be read before SetOsApiLevel replaces it.
    EXPECT_EQ(Device::OsApiLevel(), 34);
    Device::SetOsApiLevel(25);
    EXPECT_EQ(Device::OsApiLevel(), 25);
}

TEST(Haptics, LogsAndRecords) {
    Log::SetQuiet(true);
    // The capture starts before Initialize because both haptics lines are expected, in call order.
    // Quiet mode does not keep lines from the capture.
    LogCapture log;
    Haptics::Initialize();
    Haptics::Play("Selection");
    EXPECT_TRUE(Haptics::IsInitialized());
    EXPECT_EQ(Haptics::PlayedPatterns(), std::vector<std::string>{"Selection"});
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("haptics: initialise"), std::string::npos);
    EXPECT_NE(log.Lines()[1].find("haptics: play Selection"), std::string::npos);
}
