// Sound costs: one 10 ms block (480 stereo frames at 48 kHz) mixed from 16 playing voices of the
// shipped cues, as the device callback does it, and the frame-thread side of a play (cue lookup
// and a queue push). Both report heap allocations per iteration ("allocs"), which must be 0.
#include "AllocCounter.h"

#include "platform/audio/audio.h"
#include "platform/audio/cue_recipe.h"
#include "platform/audio/cue_synth.h"
#include "platform/audio/mixer.h"
#include "platform/log.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

const std::string CUES = std::string(QUAVELO_SOURCE_CONTENT_DIR) + "/audio/cues.json";

void ReportAllocs(benchmark::State& state, bench::AllocStats before) {
    const bench::AllocStats after = bench::CurrentAllocStats();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(after.count - before.count),
                                                  benchmark::Counter::kAvgIterations);
}

// Every cue of the book, with loops stretched so the 16 voices never run out mid-measurement.
platform::audio::Mixer& SixteenVoiceMixer() {
    static platform::audio::Mixer mixer(48000);
    static bool built = false;
    if (built) return mixer;
    built = true;
    platform::audio::CueBook book;
    if (platform::Result r = platform::audio::LoadCueBook(CUES, book); !r) return mixer;
    std::vector<platform::audio::CueBuffer> cues;
    for (const auto& recipe : book.cues) {
        platform::audio::CueBuffer b;
        b.samples = platform::audio::RenderCue(recipe, 48000);
        b.gain = recipe.gain;
        b.maxVoices = 16;
        b.loop = true;
        cues.push_back(std::move(b));
    }
    mixer.SetCues(std::move(cues));
    return mixer;
}

void BM_MixSixteenVoices10ms(benchmark::State& state) {
    platform::audio::Mixer& mixer = SixteenVoiceMixer();
    const int cues = static_cast<int>(mixer.Cues().size());
    if (cues == 0) {
        state.SkipWithError("cue book did not load");
        return;
    }
    for (int i = 0; i < platform::audio::Mixer::VOICES; ++i)
        mixer.Play(i % cues, 1.0f, 1.0f + 0.013f * static_cast<float>(i));
    std::vector<float> block(480 * 2);
    mixer.Mix(block.data(), 480, 2);
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) {
        mixer.Mix(block.data(), 480, 2);
        benchmark::DoNotOptimize(block.data());
    }
    ReportAllocs(state, before);
    state.counters["voices"] = mixer.ActiveVoices();
}
BENCHMARK(BM_MixSixteenVoices10ms)->Unit(benchmark::kMicrosecond);

void BM_FindCueAndQueueAPlay(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Audio::Shutdown();
    if (platform::Result r = platform::Audio::Start(CUES, platform::Audio::Output::Headless); !r) {
        state.SkipWithError(r.error().c_str());
        return;
    }
    // The lookup and the push Audio::Play does, without the stand-in's log line (a test aid).
    const bench::AllocStats before = bench::CurrentAllocStats();
    std::int64_t i = 0;
    for (auto _ : state) {
        platform::Audio::CurrentMixer()->Play(platform::Audio::FindCue("coin"));
        // Drain now and then, as the device would, so the queue never fills.
        if ((++i & 63) == 0) platform::Audio::Advance(1.0 / 4800.0);
    }
    ReportAllocs(state, before);
    platform::Audio::Shutdown();
}
BENCHMARK(BM_FindCueAndQueueAPlay);

} // namespace
