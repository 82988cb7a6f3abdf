// The mixer: voice stealing, gains and pitch, mute and pause, a full command queue, and a
// 16-voice mix that takes nothing from the heap.
#include "platform/audio/mixer.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <vector>

namespace {
// Constant-initialised, so the counter is ready even for allocations made by other static
// initialisers before main.
std::atomic<std::uint64_t> gAllocations{0};
}

// Counts every block this binary takes; out of line so optimised builds do not pair malloc
// with a sized delete.
[[gnu::noinline]] void* operator new(std::size_t n) {
    ++gAllocations;
    // malloc(0) may return null, which would be taken for exhaustion, so an empty request asks for
    // one byte. The default array form of new calls this one, so its blocks are counted too.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Both delete forms have to be replaced along with new, because the blocks come from malloc and
// must go back through free.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using platform::audio::CueBuffer;
using platform::audio::Mixer;

// A flat signal makes the expected output plain arithmetic: wherever a voice reads in the buffer,
// it finds the same value, so only gains, voice counts and clipping change the result.
CueBuffer Constant(float value, std::size_t frames, int maxVoices = 4, bool loop = false,
                   float gain = 1.0f) {
    CueBuffer c;
    c.samples.assign(frames, value);
    c.maxVoices = maxVoices;
    c.loop = loop;
    c.gain = gain;
    return c;
}

struct MixerFixture : ::testing::Test {
    std::vector<float> out = std::vector<float>(2 * 480);
    void MixBlock(Mixer& m, int frames = 480) {
        // Sized for interleaved stereo, two floats a frame, and zeroed so nothing heard in an
        // earlier block can be mistaken for this one.
        out.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
        m.Mix(out.data(), frames, 2);
    }
    static bool AllZero(const std::vector<float>& v) {
        for (float s : v) {
            if (s != 0.0f) return false;
        }
        return true;
    }
};

using AudioMixer = MixerFixture;

TEST_F(AudioMixer, GainsMultiplyAndBothChannelsCarryTheCue) {
    Mixer m;
    m.SetCues({Constant(0.5f, 4800, 4, false, 0.5f)});
    m.SetMasterGain(0.8f);
    m.Play(0, 0.5f);
    MixBlock(m, 8);
    // The factors are sample, cue gain, master gain and play gain: 0.5 * 0.5 * 0.8 * 0.5 = 0.1,
    // the same in both channels.
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.5f * 0.5f * 0.8f * 0.5f);
}

TEST_F(AudioMixer, OverlappingVoicesSumAndClipAtFullScale) {
    Mixer m;
    // The limit of 16 keeps the per-cue voice limit out of the way, so all three plays really
    // overlap.
    m.SetCues({Constant(0.4f, 4800, 16)});
    for (int i = 0; i < 3; ++i) m.Play(0);
    MixBlock(m, 4);
    for (float s : out) EXPECT_FLOAT_EQ(s, 1.0f); // 1.2 clipped
}

TEST_F(AudioMixer, AOneShotEndsAfterItsLengthAndPitchShortensIt) {
    struct Case {
        float pitch;
        int framesHeard;
    };
    for (const Case c : {Case{1.0f, 100}, Case{2.0f, 50}, Case{0.5f, 200}}) {
        Mixer m;
        m.SetCues({Constant(0.25f, 100)});
        m.Play(0, 1.0f, c.pitch);
        MixBlock(m, 300);
        int heard = 0;
        // Counts left-channel samples only, one for each frame. At pitch 2 the 100 source frames
        // are used up in 50 output frames, at 0.5 in 200.
        for (std::size_t f = 0; f < 300; ++f) heard += out[2 * f] != 0.0f ? 1 : 0;
        EXPECT_EQ(heard, c.framesHeard) << "pitch " << c.pitch;
        EXPECT_EQ(m.ActiveVoices(), 0);
    }
}

TEST_F(AudioMixer, ACueOnItsVoiceLimitRestartsItsOldestVoice) {
    Mixer m;
    m.SetCues({Constant(0.1f, 48000, 2), Constant(0.1f, 48000, 4)});
    m.Play(0);
    m.Play(1);
    MixBlock(m, 10);
    m.Play(0); // second voice of cue 0
    MixBlock(m, 10);
    m.Play(0); // limit reached: the first voice (played first, 20 frames in) restarts
    MixBlock(m, 1);
    int cue0 = 0;
    for (const auto& v : m.Voices()) {
        if (!v.active) continue;
        if (v.cue == 0) {
            ++cue0;
            // After the last block the restarted voice stands at 1 and the second at 11, so both
            // are below 12. Had the second voice been restarted instead, the first would stand at
            // 21.
            EXPECT_LT(v.position, 12.0) << "no cue-0 voice kept its 21-frame-old position";
        } else {
            EXPECT_DOUBLE_EQ(v.position, 21.0) << "the other cue was stolen";
        }
    }
    EXPECT_EQ(cue0, 2);
    EXPECT_EQ(m.ActiveVoices(), 3);
}

TEST_F(AudioMixer, WithEveryVoiceBusyTheOldestOneShotIsStolenAndLoopsAreKept) {
    Mixer m;
    m.SetCues(
        {Constant(0.01f, 48000, 16, true), Constant(0.01f, 48000, 16), Constant(0.01f, 48000, 2)});
    m.Play(0); // the sea loop, oldest of all
    for (int i = 0; i < Mixer::VOICES - 1; ++i) {
        m.Play(1);
        // Mixing after each play lets the mixer take it up before the next, which spreads the
        // starts over time and leaves the first play of cue 1 as the oldest one-shot.
        MixBlock(m, 1);
    }
    ASSERT_EQ(m.ActiveVoices(), Mixer::VOICES);
    // A copy, not a reference, so it still shows the voices as they were before the steal.
    const auto before = m.Voices();
    m.Play(2);
    MixBlock(m, 1);
    EXPECT_EQ(m.ActiveVoices(), Mixer::VOICES);
    int loops = 0, news = 0;
    // Starts at the largest value so that the first one-shot found replaces it. A smaller started
    // means an older voice; the loop is skipped because it is older still but must survive.
    std::uint64_t oldestShot = ~0ull;
    for (const auto& v : before) {
        if (v.cue == 1) oldestShot = std::min(oldestShot, v.started);
    }
    for (const auto& v : m.Voices()) {
        loops += v.cue == 0 ? 1 : 0;
        news += v.cue == 2 ? 1 : 0;
        EXPECT_NE(v.started, oldestShot) << "the oldest one-shot is still playing";
    }
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(news, 1);
}

TEST_F(AudioMixer, MuteIsExactSilenceDropsOneShotsAndKeepsLoops) {
    Mixer m;
    // The one-shot is 48000 frames long and fewer than 1500 are mixed here, so its absence at the
    // end is due to the mute and not to its running out. If it were still sounding, the output
    // would be 0.6.
    m.SetCues({Constant(0.3f, 4800, 1, true), Constant(0.3f, 48000)});
    m.Play(0);
    m.Play(1);
    MixBlock(m);
    ASSERT_FALSE(AllZero(out));
    m.SetMuted(true);
    MixBlock(m);
    EXPECT_TRUE(AllZero(out));
    m.Play(1); // refused while muted
    MixBlock(m);
    EXPECT_TRUE(AllZero(out));
    m.SetMuted(false);
    MixBlock(m, 4);
    EXPECT_EQ(m.ActiveVoices(), 1);
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.3f) << "only the loop is back";
}

TEST_F(AudioMixer, PauseFreezesVoicesWhereTheyAre) {
    Mixer m;
    m.SetCues({Constant(0.2f, 1000)});
    m.Play(0);
    MixBlock(m, 100);
    m.SetPaused(true);
    MixBlock(m, 480);
    EXPECT_TRUE(AllZero(out));
    // Without the pause the voice would have moved on to 580, still within its 1000 frames.
    EXPECT_DOUBLE_EQ(m.Voices()[0].position, 100.0);
    m.SetPaused(false);
    MixBlock(m, 10);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
}

TEST_F(AudioMixer, AFullQueueDropsAndCountsInsteadOfBlocking) {
    Mixer m;
    m.SetCues({Constant(0.1f, 100)});
    // Nothing is mixed between the plays, so the queue is never drained: 256 commands fit and 44
    // are dropped.
    for (int i = 0; i < 300; ++i) m.Play(0);
    EXPECT_EQ(m.DroppedCommands(), 300u - 256u);
    MixBlock(m, 1);
    // The commands that did fit still obey the cue's limit of four voices.
    EXPECT_LE(m.ActiveVoices(), 4);
}

TEST_F(AudioMixer, SixteenVoicesMixWithoutAllocating) {
    Mixer m;
    std::vector<CueBuffer> cues;
    // Four cues with four voices each fill the mixer exactly, so no voice is stolen.
    for (int i = 0; i < 4; ++i) cues.push_back(Constant(0.01f * (i + 1), 48000, 4));
    m.SetCues(std::move(cues));
    std::vector<float> block(2 * 480);
    // Read after the cues and the output block have taken their memory, so the count covers Play
    // and Mix alone.
    const std::uint64_t before = gAllocations.load();
    for (int i = 0; i < Mixer::VOICES; ++i) m.Play(i % 4, 1.0f, 1.0f + 0.01f * i);
    // 24000 frames at the highest pitch of 1.15 use 27600 source frames, well short of 48000, so
    // each voice is still active at the end.
    for (int b = 0; b < 50; ++b) m.Mix(block.data(), 480, 2);
    EXPECT_EQ(gAllocations.load() - before, 0u);
    EXPECT_EQ(m.ActiveVoices(), Mixer::VOICES);
}

} // namespace
