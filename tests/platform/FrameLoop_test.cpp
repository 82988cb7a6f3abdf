// The frame loop seam: without a driver the step runs until it says stop; with one (the
// browser's) the step is handed over and RunFrameLoop returns before any frame ran.
#include "platform/frame_loop.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

platform::FrameStep gHanded;
void KeepStep(platform::FrameStep step) {
    gHanded = std::move(step);
}

class FrameLoopTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::SetFrameLoopDriver(nullptr);
        gHanded = nullptr;
    }
};

TEST_F(FrameLoopTest, BlockingLoopRunsUntilTheStepStops) {
    EXPECT_FALSE(platform::FrameLoopIsExternal());
    int frames = 0;
    platform::RunFrameLoop([&frames] { return ++frames < 5; });
    EXPECT_EQ(frames, 5);
}

TEST_F(FrameLoopTest, DriverTakesTheStepAndReturnsAtOnce) {
    platform::SetFrameLoopDriver(&KeepStep);
    EXPECT_TRUE(platform::FrameLoopIsExternal());
    auto frames = std::make_shared<int>(0);
    platform::RunFrameLoop([frames] { return ++*frames < 3; });
    EXPECT_EQ(*frames, 0) << "the browser runs the frames later";
    ASSERT_TRUE(gHanded);
    while (gHanded()) {}
    EXPECT_EQ(*frames, 3);
}

} // namespace
