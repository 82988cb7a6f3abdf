// The process-wide sound service behind platform::Audio.
#include "platform/audio/audio.h"

#include "platform/audio/audio_headless.h"
#include "platform/audio/cue_recipe.h"
#include "platform/audio/cue_synth.h"
#include "platform/audio/mixer.h"
#include "platform/log.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace platform {
namespace {

// Start loads the cue book, opens an output, renders each recipe at that output's sample rate and
// gives the buffers to a mixer the output then pulls from. The calls share one state object, in
// which a cue's position in the name list is also its index in the mixer, so ids are resolved by
// FindCue before the mixer is asked for anything. Mute and silence are kept in that state as well
// as in the mixer, so they can be set while nothing runs and are applied at the next Start.
constexpr const char* TAG = "audio";

struct AudioState {
    // Declared before the output so that it is destroyed after it: the output holds a reference to
    // the mixer.
    std::unique_ptr<audio::Mixer> mixer;
    std::unique_ptr<audio::AudioOutput> output;
    // Not owned; points into `output` when that is the headless one, and Shutdown nulls it.
    audio::HeadlessAudioOutput* headless = nullptr;
    std::vector<std::string> names;
    std::vector<bool> loops;
    std::vector<std::string> warnedUnknown;
    unsigned silence = 0;
    bool muted = false;
    std::int64_t plays = 0;
};

// Built on first use, so calls made before Start find an empty state instead of an unconstructed
// one.
AudioState& State() {
    static AudioState state;
    return state;
}

// Kept outside AudioState, so Shutdown and a restart leave the installed opener in place.
audio::AudioDeviceOpener gOpener = nullptr;

// Remembers the cues already reported, so a cue requested every frame logs one line. Shutdown
// clears the list, so a restart reports them again.
void WarnUnknown(std::string_view cue) {
    AudioState& s = State();
    if (std::find(s.warnedUnknown.begin(), s.warnedUnknown.end(), cue) != s.warnedUnknown.end())
        return;
    s.warnedUnknown.emplace_back(cue);
    Log::Warningf(TAG, "no cue \"{}\" in the cue book; it plays as silence", cue);
}

} // namespace

namespace audio {
void SetAudioDeviceOpener(AudioDeviceOpener opener) {
    gOpener = opener;
}
AudioDeviceOpener GetAudioDeviceOpener() {
    return gOpener;
}
} // namespace audio

Result Audio::Start(const std::string& cueBookPath, Output output) {
    AudioState& s = State();
    // The player's switch and a running silence hold across a restart of the output.
    const bool muted = s.muted;
    const unsigned silence = s.silence;
    // Runs before the output kind and the cue book are looked at, so None or a broken book still
    // ends the previous output.
    Shutdown();
    s.muted = muted;
    s.silence = silence;
    if (output == Output::None) return Result::Ok();
    audio::CueBook book;
    if (Result r = audio::LoadCueBook(cueBookPath, book); !r) return r;

    std::unique_ptr<audio::AudioOutput> out;
    if (output == Output::Headless) {
        auto headless = std::make_unique<audio::HeadlessAudioOutput>();
        s.headless = headless.get();
        out = std::move(headless);
    } else {
        // This text stands when no opener is installed; an installed one receives the string to
        // replace with its own reason.
        std::string error = "this build has no sound device support";
        if (gOpener != nullptr) out = gOpener(error);
        if (!out) {
            Log::Warningf(TAG, "no sound device ({}); the game runs silently", error);
            return Result::Ok();
        }
    }

    auto mixer = std::make_unique<audio::Mixer>(out->SampleRate());
    std::vector<audio::CueBuffer> cues;
    cues.reserve(book.cues.size());
    for (const audio::CueRecipe& recipe : book.cues) {
        audio::CueBuffer buffer;
        buffer.samples = audio::RenderCue(recipe, out->SampleRate());
        buffer.gain = recipe.gain;
        buffer.maxVoices = recipe.maxVoices;
        buffer.loop = recipe.loop;
        cues.push_back(std::move(buffer));
        // Pushed in step with `cues`, which keeps FindCue's result valid as a mixer index.
        s.names.push_back(recipe.id);
        s.loops.push_back(recipe.loop);
    }
    mixer->SetCues(std::move(cues));
    mixer->SetMasterGain(book.masterGain);
    mixer->SetMuted(s.muted);
    mixer->SetPaused(s.silence != 0);
    // Cues, gain, mute and pause are set by now, because a device may pull from its own thread as
    // soon as it starts.
    out->Start(*mixer);
    Log::Infof(TAG, "{} output at {} Hz, {} cues", out->Name(), out->SampleRate(), s.names.size());
    s.mixer = std::move(mixer);
    s.output = std::move(out);
    return Result::Ok();
}

void Audio::Shutdown() {
    AudioState& s = State();
    // The output must stop pulling before the mixer is freed below.
    if (s.output) s.output->Stop();
    s.output.reset();
    s.mixer.reset();
    s.headless = nullptr;
    s.names.clear();
    s.loops.clear();
    s.warnedUnknown.clear();
    s.silence = 0;
    s.muted = false;
    s.plays = 0;
}

bool Audio::IsRunning() {
    return State().output != nullptr;
}

const char* Audio::OutputName() {
    const AudioState& s = State();
    return s.output ? s.output->Name() : "none";
}

int Audio::FindCue(std::string_view id) {
    const AudioState& s = State();
    for (std::size_t i = 0; i < s.names.size(); ++i) {
        if (s.names[i] == id) return static_cast<int>(i);
    }
    return -1;
}

void Audio::Play(std::string_view cue, float pitch) {
    AudioState& s = State();
    // Tested before the lookup, so an unknown cue played while muted or silenced is not reported.
    if (!s.output || s.muted || s.silence != 0) return;
    const int index = FindCue(cue);
    if (index < 0) {
        WarnUnknown(cue);
        return;
    }
    // A play the mixer refuses is neither counted nor logged.
    if (!s.mixer->Play(index, 1.0f, pitch)) return;
    ++s.plays;
    if (s.output->LogsPlays()) Log::Infof(TAG, "play {}", cue);
}

void Audio::StartLoop(std::string_view cue) {
    AudioState& s = State();
    if (!s.output) return;
    const int index = FindCue(cue);
    if (index < 0) {
        WarnUnknown(cue);
        return;
    }
    // Stopped first so that repeated StartLoop calls do not stack copies of the loop.
    s.mixer->StopCue(index);
    s.mixer->Play(index);
    if (s.output->LogsPlays()) Log::Infof(TAG, "loop {}", cue);
}

void Audio::StopLoop(std::string_view cue) {
    AudioState& s = State();
    if (!s.output) return;
    if (const int index = FindCue(cue); index >= 0) s.mixer->StopCue(index);
}

void Audio::SetMuted(bool muted) {
    AudioState& s = State();
    if (s.muted == muted) return;
    s.muted = muted;
    if (s.mixer) s.mixer->SetMuted(muted);
    Log::Infof(TAG, "sound {}", muted ? "off" : "on");
}

bool Audio::IsMuted() {
    return State().muted;
}

void Audio::SetSilenced(Silence reason, bool silenced) {
    AudioState& s = State();
    const unsigned before = s.silence;
    // Each reason is one bit: with FocusLost and FullScreenAd both set the value is 3, and lifting
    // FocusLost leaves 2, still silent.
    s.silence = silenced ? (s.silence | reason) : (s.silence & ~static_cast<unsigned>(reason));
    // The mixer is told only when the value moves between zero and non-zero, so going from 3 to 2
    // does not unpause it.
    if ((before != 0) != (s.silence != 0) && s.mixer) s.mixer->SetPaused(s.silence != 0);
}

bool Audio::IsSilenced() {
    return State().silence != 0;
}

void Audio::Advance(double seconds) {
    if (AudioState& s = State(); s.output) s.output->Advance(seconds);
}

std::int64_t Audio::PlayCount() {
    return State().plays;
}

audio::Mixer* Audio::CurrentMixer() {
    return State().mixer.get();
}

audio::HeadlessAudioOutput* Audio::Headless() {
    return State().headless;
}

} // namespace platform
