// The vibration rule behind taps: setting, device flag and minimum spacing.
#include "support/UiDriver.h"
#include "ui/GameWorld.h"

using VibrationConfigInput = uitest::GameWorld;

// Checks how many vibrations two quick taps produce as the setting, the device flag, the spacing
// and the frame rate change. Each case rewrites those values in one shared world, sends two taps
// and compares the recorded patterns; both taps count even where none vibrates.
TEST_F(VibrationConfigInput, TapsVibrateBySettingFlagAndSpacing) {
    struct Case {
        const char* name;
        int setting;
        int notAvailable;
        float delay;
        int fps;
        std::size_t vibrations;
    };
    // At 100 fps a frame lasts 0.01 s, so 0.1 s spans ten frames; at 60 fps one frame, about 0.017
    // s, already outlasts the 0.01 s spacing.
    const Case cases[] = {
        {"two taps inside the spacing vibrate once", 1, 0, 0.1f, 100, 1},
        {"taps further apart than the spacing each vibrate", 1, 0, 0.01f, 60, 2},
        {"switched off", 0, 0, 0.0f, 60, 0},
        {"device without vibration, whatever the setting", 1, 1, 0.0f, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Patterns, taps and the vibration time would otherwise carry over from the case before.
        platform::Haptics::Reset();
        taps = 0;
        Modules::Saves::Saves::VibrationSetting().SetValue(c.setting);
        Modules::Saves::Saves::VibrationNotAvailable().SetValue(c.notAvailable);
        vibration.vibrationDelayAndroid = c.delay;
        vibration.vibroTypeAndroid = 3;
        vibration.allowVibroTime = 0.0f;
        platform::Time::SetTargetFrameRate(c.fps);
        testsupport::PointerDown(540.0f, 1500.0f);
        testsupport::PointerUp(540.0f, 1500.0f);
        testsupport::PointerDown(540.0f, 1500.0f);
        testsupport::PointerUp(540.0f, 1500.0f);
        EXPECT_EQ(taps, 2);
        EXPECT_EQ(platform::Haptics::PlayedPatterns().size(), c.vibrations);
        for (const auto& p : platform::Haptics::PlayedPatterns()) EXPECT_EQ(p, "3");
    }
}

TEST_F(VibrationConfigInput, TutorialClicksTapWithoutVibrating) {
    gameScreen->TutorialPanel_OnClicked({});
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(platform::Haptics::PlayedPatterns().empty());
}
