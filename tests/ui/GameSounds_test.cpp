// The game's sound hooks on the headless stand-in: taps, clicks and refused taps, coins merged by
// the rate limit, the Sound switch muting at once and across a restart, and the silence of a
// full-screen ad and of a lost focus.
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_headless.h"
#include "platform/ui/text.h"
#include "services/AdvertisingManager.h"
#include "support/UiDriver.h"
#include "ui/GameSounds.h"
#include "ui/GameWorld.h"
#include "ui/SettingSwitch.h"

#include <string>

using Modules::Saves::Saves;
using platform::Audio;
using QuaveloAdvertising::AdvertisingManager;

namespace {

const std::string CUES = std::string(QUAVELO_SOURCE_CONTENT_DIR) + "/audio/cues.json";

// Adds audio, a GameSounds component and a sound switch to the base world. Cues are checked in two
// ways: the "audio: play" log lines tell which cue was started, and Listen tells whether sound
// came out at all.
struct AudioGameSounds : uitest::GameWorld {
    GameSounds* sounds = nullptr;
    platform::ui::Text* soundLabel = nullptr;

    void SetUp() override {
        // Shutdown ends audio left running by an earlier case. The headless output has to be up
        // before the GameSounds component is added below, and that component in turn needs the
        // engine that the base SetUp creates.
        Audio::Shutdown();
        ASSERT_TRUE(Audio::Start(CUES, Audio::Output::Headless));
        uitest::GameWorld::SetUp();
        sounds = platform::GameObject::Create("GameSounds")->AddComponent<GameSounds>();
        auto* canvas = testsupport::Node("Canvas");
        auto* sw = platform::GameObject::Create("Sound", canvas->transform());
        auto* rt = sw->AddComponent<platform::ui::RectTransform>();
        rt->SetAnchoredPosition({0.0f, 600.0f});
        rt->SetSizeDelta({300.0f, 100.0f});
        sw->AddComponent<platform::ui::Image>();
        sw->AddComponent<platform::ui::Button>();
        soundLabel = sw->AddComponent<platform::ui::Text>();
        // The label sits on the same object as the button; with its raycast off it takes no part
        // in catching the tap.
        soundLabel->raycastTarget = false;
        sw->AddComponent<SoundButton>(soundLabel);
        engine->RunFrame();
    }
    // The base goes first, so the engine with GameSounds and the switch is destroyed while the
    // audio still runs. The forced ad outcome is static and would carry over into the next case if
    // it were not cleared.
    void TearDown() override {
        uitest::GameWorld::TearDown();
        AdvertisingManager::SetOutcome(std::nullopt);
        Audio::Shutdown();
    }
    // The peak is cleared first, so the result covers only the frames run here: 6 frames at 60 per
    // second are 0.1 s. Exactly 0 means that the whole stretch was silent.
    static float Listen(int frames = 6) {
        Audio::Headless()->ResetPeak();
        testsupport::AdvanceFrames(frames);
        return Audio::Headless()->Peak();
    }
};

TEST_F(AudioGameSounds, TapsAndButtonsSoundTheirCues) {
    platform::LogCapture log;
    testsupport::PointerDown(100.0f, 1200.0f);
    testsupport::PointerUp(100.0f, 1200.0f);
    EXPECT_EQ(log.Count("audio: play tap"), 1u);
    EXPECT_GT(taps, 0);

    int clicks = 0;
    auto* hud = testsupport::Node("Canvas/Main/HudButton");
    auto* button = hud->GetComponent<platform::ui::Button>();
    button->onClick.Add(this, "count", [&clicks] { ++clicks; });
    log.Clear();
    testsupport::TapNode("Canvas/Main/HudButton");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.Count("audio: play click"), 1u);
    EXPECT_EQ(log.Count("audio: play tap"), 0u) << "a button is not the sea";

    // A listener with a sound of its own (a purchase) replaces the click.
    button->onClick.Add(this, "buy", [] { Audio::Play("purchase"); });
    log.Clear();
    testsupport::TapNode("Canvas/Main/HudButton");
    EXPECT_EQ(log.Count("audio: play purchase"), 1u);
    EXPECT_EQ(log.Count("audio: play click"), 0u);

    // Not interactable (can't afford it): a thud, and the listeners never run.
    button->SetInteractable(false);
    log.Clear();
    testsupport::TapNode("Canvas/Main/HudButton");
    // The two taps above, one with the click and one with the purchase; the refused tap would have
    // made it 3.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(log.Count("audio: play error"), 1u);
    EXPECT_EQ(log.Count("audio: play purchase"), 0u);
    // "count" holds a reference to the local clicks, so it has to go before the case returns.
    button->onClick.Remove(this, "count");
    button->onClick.Remove(this, "buy");
}

TEST_F(AudioGameSounds, ABurstOfDeliveriesInOneFrameIsTwoCoins) {
    platform::LogCapture log;
    // The first coin plays at once and the other 99 merge into one pending coin. After 2 frames
    // about 33 ms have passed, less than the 60 ms gap; after 12 frames it is 200 ms and the
    // second coin has played. The last 30 frames show that no third one was waiting.
    for (int i = 0; i < 100; ++i) GameEvents::OnPassageMoneyRecieved.Raise("passage_1", 5.0);
    EXPECT_EQ(log.Count("audio: play coin"), 1u);
    testsupport::AdvanceFrames(2);
    EXPECT_EQ(log.Count("audio: play coin"), 1u) << "the merged coin waits out the 60 ms";
    testsupport::AdvanceFrames(10);
    EXPECT_EQ(log.Count("audio: play coin"), 2u);
    testsupport::AdvanceFrames(30);
    EXPECT_EQ(log.Count("audio: play coin"), 2u);
}

TEST_F(AudioGameSounds, TheSoundSwitchMutesAtOnceAndHoldsAcrossARestart) {
    ASSERT_EQ(soundLabel->text(), "ON");
    Audio::Play("levelup");
    ASSERT_GT(Listen(), 0.0f);
    // The capture starts after the level-up cue, so the zero count further down, which matches the
    // common prefix of the cue lines, covers only what follows the switch.
    platform::LogCapture log;
    testsupport::TapNode("Canvas/Sound");
    EXPECT_EQ(soundLabel->text(), "OFF");
    EXPECT_EQ(Saves::SoundSetting().Value(), 0);
    EXPECT_TRUE(Audio::IsMuted());
    EXPECT_EQ(Listen(), 0.0f) << "the jingle and the sea stop with the switch";
    testsupport::PointerDown(100.0f, 1200.0f);
    testsupport::PointerUp(100.0f, 1200.0f);
    GameEvents::OnPassageMoneyRecieved.Raise("passage_1", 5.0);
    GameEvents::OnContinentLevelUp.Raise("continent_1", 2);
    EXPECT_EQ(log.Count("audio: play"), 0u) << "nothing, not even the switch's own click";
    EXPECT_EQ(Listen(), 0.0f);

    // A restart: the stored 0 mutes before anything plays.
    ASSERT_TRUE(platform::PrefsStore::Instance().Flush());
    // The restart happens inside one process. With the 0 flushed to disk, the old GameSounds is
    // destroyed (the frame carries that out) and the audio, Saves and the prefs store are started
    // anew, so the value must come from the file.
    platform::GameObject::Destroy(&sounds->gameObject());
    engine->RunFrame();
    Audio::Shutdown();
    ASSERT_TRUE(Audio::Start(CUES, Audio::Output::Headless));
    // A fresh audio start is unmuted, so the mute seen below comes from the new GameSounds, which
    // applies the stored value as it is added, before a frame has run.
    EXPECT_FALSE(Audio::IsMuted());
    Saves::Reset();
    platform::PrefsStore::ResetInstance();
    EXPECT_EQ(Saves::SoundSetting().Value(), 0) << "read back from the data folder";
    sounds = platform::GameObject::Create("GameSounds")->AddComponent<GameSounds>();
    EXPECT_TRUE(Audio::IsMuted());
    EXPECT_EQ(Listen(), 0.0f);

    log.Clear();
    testsupport::TapNode("Canvas/Sound");
    EXPECT_EQ(Saves::SoundSetting().Value(), 1);
    EXPECT_FALSE(Audio::IsMuted());
    EXPECT_EQ(log.Count("audio: play click"), 1u) << "switching on is heard";
    EXPECT_GT(Listen(), 0.0f);
}

TEST_F(AudioGameSounds, AFullScreenAdSilencesTheGameUntilItCloses) {
    auto* ads = platform::GameObject::Create("Ads")->AddComponent<AdvertisingManager>();
    // The interstitial right after the video must not be held back by pacing.
    ads->SetInterstitialPause(0);
    engine->RunFrame();
    ASSERT_GT(Listen(), 0.0f) << "the sea";
    AdvertisingManager::SetOutcome(QuaveloAdvertising::VideoOutcome::Grant);
    bool granted = false;
    ads->ShowRewardedVideo([&granted] { granted = true; }, "free_upgrade");
    platform::LogCapture log;
    engine->RunFrame();
    EXPECT_TRUE(Audio::IsSilenced());
    Audio::Play("coin");
    EXPECT_EQ(log.Count("audio: play coin"), 0u);
    // Stops on the very frame that grants, so the checks below see the sound state at that moment.
    // The cap of 10 turns an ad that stays open into a failure instead of a hang.
    for (int i = 0; i < 10 && !granted; ++i) engine->RunFrame();
    ASSERT_TRUE(granted);
    EXPECT_FALSE(Audio::IsSilenced());
    EXPECT_EQ(log.Count("audio: play reward"), 1u) << "the grant is heard as the ad closes";
    EXPECT_GT(Listen(), 0.0f);

    ads->ShowInterstitial("interstitial");
    EXPECT_TRUE(ads->IsShowingInterstitial());
    engine->RunFrame();
    EXPECT_TRUE(Audio::IsSilenced());
    for (int i = 0; i < 5; ++i) engine->RunFrame();
    EXPECT_FALSE(ads->IsShowingInterstitial());
    EXPECT_FALSE(Audio::IsSilenced());
}

TEST_F(AudioGameSounds, LosingFocusPausesTheSound) {
    ASSERT_GT(Listen(), 0.0f);
    // Focus and the switch are separate states: lost focus shows in IsSilenced, the switch in
    // IsMuted and the stored setting. If focus touched the latter two, the player would come back
    // to a game with its sound off.
    engine->headlessBackend()->InjectFocus(false);
    EXPECT_EQ(Listen(), 0.0f);
    EXPECT_TRUE(Audio::IsSilenced());
    engine->headlessBackend()->InjectFocus(true);
    EXPECT_GT(Listen(), 0.0f);
    EXPECT_FALSE(Audio::IsMuted()) << "the player's switch is untouched";
    EXPECT_EQ(Saves::SoundSetting().Value(), 1);
}

} // namespace
