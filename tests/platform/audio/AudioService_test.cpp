// The sound service on the headless stand-in: plays become `audio: play <cue>` lines and reach
// the mixer; a mute or a silence drops them and leaves the output exactly zero; a missing device
// or cue book leaves a silent game that says so once.
#include "platform/audio/audio.h"
#include "platform/audio/audio_headless.h"
#include "platform/audio/mixer.h"
#include "platform/log.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using platform::Audio;

const std::string CUES = std::string(QUAVELO_SOURCE_CONTENT_DIR) + "/audio/cues.json";

// Audio is reached through static calls, so its state and a replaced device opener would outlive a
// test. Both are cleared before and after each one, which keeps the tests independent of their
// order.
struct AudioService : ::testing::Test {
    void SetUp() override {
        platform::Log::SetQuiet(true);
        Audio::Shutdown();
        platform::audio::SetAudioDeviceOpener(nullptr);
    }
    void TearDown() override {
        Audio::Shutdown();
        platform::audio::SetAudioDeviceOpener(nullptr);
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on after it.
    void StartHeadless() {
        platform::Result r = Audio::Start(CUES, Audio::Output::Headless);
        ASSERT_TRUE(r) << r.error();
        ASSERT_NE(Audio::Headless(), nullptr);
    }
    // Mixes a tenth of a second and returns the loudest sample heard in it.
    static float Listen() {
        // Forgets the peak of earlier blocks, so the result covers only the frames advanced below.
        Audio::Headless()->ResetPeak();
        for (int i = 0; i < 6; ++i) Audio::Advance(1.0 / 60.0);
        return Audio::Headless()->Peak();
    }
};

TEST_F(AudioService, APlayIsLoggedAndHeard) {
    platform::LogCapture log;
    StartHeadless();
    Audio::Play("coin");
    EXPECT_EQ(log.Count("audio: play coin"), 1u);
    EXPECT_GT(Listen(), 0.01f);
    EXPECT_EQ(Audio::PlayCount(), 1);
    // A frame's share of samples, exactly: 60 frames are one second.
    const std::int64_t before = Audio::Headless()->FramesMixed();
    for (int i = 0; i < 60; ++i) Audio::Advance(1.0 / 60.0);
    // Each frame owes 800 samples at 48000 a second. The exact comparison catches rounding that
    // loses even one sample a frame, which would come to 60 here.
    EXPECT_EQ(Audio::Headless()->FramesMixed() - before, 48000);
}

TEST_F(AudioService, MutedOrSilencedPlaysAreNeitherLoggedNorHeard) {
    struct Case {
        const char* name;
        // A plain function pointer is enough since the lambdas capture nothing. They give the mute
        // and the two silence reasons one shape, so all three go through the same steps.
        void (*quiet)(bool);
    };
    const Case cases[] = {
        {"mute", [](bool on) { Audio::SetMuted(on); }},
        {"focus", [](bool on) { Audio::SetSilenced(Audio::FocusLost, on); }},
        {"ad", [](bool on) { Audio::SetSilenced(Audio::FullScreenAd, on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartHeadless();
        Audio::StartLoop("sea");
        // Proves the loop is audible first; otherwise the silence expected below could pass for
        // the wrong reason.
        ASSERT_GT(Listen(), 0.0f);
        Audio::Play("levelup");
        c.quiet(true); // at once: the jingle already started goes quiet too
        // Opened after the switch so that it sees only the plays made while quiet and the one
        // after. The levelup play above must not be counted.
        platform::LogCapture log;
        Audio::Play("coin");
        Audio::Play("tap");
        EXPECT_EQ(log.Count("audio: play"), 0u);
        EXPECT_EQ(Listen(), 0.0f) << "output must be exactly zero";
        c.quiet(false);
        EXPECT_GT(Listen(), 0.0f) << "the sea comes back";
        Audio::Play("coin");
        // Exactly one line: the coin refused while quiet must not be logged late once sound
        // returns.
        EXPECT_EQ(log.Count("audio: play coin"), 1u);
        // Each case has to start from a stopped service, as StartHeadless runs again at the top of
        // the loop.
        Audio::Shutdown();
    }
}

TEST_F(AudioService, SilencesStackAndLiftOneByOne) {
    StartHeadless();
    Audio::StartLoop("sea");
    Audio::SetSilenced(Audio::FocusLost, true);
    Audio::SetSilenced(Audio::FullScreenAd, true);
    // Lifts the first reason while the second still holds. A single shared on/off flag would bring
    // the sound back here, in the middle of the ad.
    Audio::SetSilenced(Audio::FocusLost, false);
    EXPECT_TRUE(Audio::IsSilenced());
    EXPECT_EQ(Listen(), 0.0f);
    Audio::SetSilenced(Audio::FullScreenAd, false);
    EXPECT_GT(Listen(), 0.0f);
}

TEST_F(AudioService, TheSwitchSetBeforeTheOutputStartsHolds) {
    // Set while no output is running, so Start has to take over the stored switch instead of
    // beginning unmuted.
    Audio::SetMuted(true);
    StartHeadless();
    Audio::StartLoop("sea");
    platform::LogCapture log;
    Audio::Play("coin");
    EXPECT_EQ(log.Count("audio: play"), 0u);
    EXPECT_EQ(Listen(), 0.0f);
}

TEST_F(AudioService, NoDeviceMeansASilentGameAndOneLogLine) {
    platform::LogCapture log;
    // Stands in for a machine without sound: null means no output, and the text put in error must
    // turn up in the log line checked below.
    platform::audio::SetAudioDeviceOpener(
        [](std::string& error) -> std::unique_ptr<platform::audio::AudioOutput> {
            error = "no sound server";
            return nullptr;
        });
    platform::Result r = Audio::Start(CUES, Audio::Output::Device);
    // A missing device counts as success, so the caller goes on with the game, and only IsRunning
    // tells that there is no sound. An unreadable cue book, in the next test, is an error instead.
    EXPECT_TRUE(r);
    EXPECT_FALSE(Audio::IsRunning());
    EXPECT_EQ(log.Count("no sound device (no sound server); the game runs silently"), 1u);
    for (int i = 0; i < 10; ++i) Audio::Play("coin");
    Audio::Advance(1.0);
    // Counts all lines, so ten plays and an Advance without an output must add nothing to the one
    // notice.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(Audio::PlayCount(), 0);
}

TEST_F(AudioService, ABrokenCueBookIsAnErrorNamingTheFile) {
    platform::Result r = Audio::Start("/nonexistent/cues.json", Audio::Output::Headless);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("/nonexistent/cues.json"), std::string::npos);
    EXPECT_FALSE(Audio::IsRunning());
    Audio::Play("coin"); // a no-op, not a crash
}

TEST_F(AudioService, AnUnknownCueIsReportedOnce) {
    StartHeadless();
    platform::LogCapture log;
    for (int i = 0; i < 5; ++i) Audio::Play("kazoo");
    EXPECT_EQ(log.Count("no cue \"kazoo\""), 1u);
    // Plays of an unknown cue are not counted, and the name is reported on the first try only, so
    // a wrong name used often does not flood the log.
    EXPECT_EQ(Audio::PlayCount(), 0);
}

} // namespace
