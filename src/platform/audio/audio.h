// The game's sound: one output opened at start, the cues of the cue book rendered once for its
// rate, and a mixer fed from the frame thread. Every call is a no-op until Start (tests of other
// parts, the sim tool), and Play never allocates. If no device opens the game runs silently and
// says so once in the log.
#pragma once

#include "platform/audio/audio_output.h"
#include "platform/result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::audio {
class Mixer;
class HeadlessAudioOutput;
} // namespace platform::audio

namespace platform {

class Audio {
public:
    enum class Output { None, Headless, Device };
    // Reasons the game goes quiet without touching the player's setting; each is lifted on its
    // own.
    enum Silence : unsigned { FocusLost = 1u, FullScreenAd = 2u };

    // Loads the cue book, opens the output (Device falls back to silence when none opens) and
    // renders the cues. A broken cue book is returned as an error and leaves the game silent.
    static Result Start(const std::string& cueBookPath, Output output);
    static void Shutdown();
    // A cue bank is loaded and an output runs.
    static bool IsRunning();
    static const char* OutputName();

    // Index of a cue, or -1.
    static int FindCue(std::string_view id);
    // One shot of `cue` at `pitch` (1 = as rendered). Dropped while muted or silenced; an unknown
    // cue is logged once.
    static void Play(std::string_view cue, float pitch = 1.0f);
    // Loops keep running under a mute or a silence, inaudible, so the sea is back at once.
    static void StartLoop(std::string_view cue);
    static void StopLoop(std::string_view cue);

    // The player's Sound switch.
    static void SetMuted(bool muted);
    static bool IsMuted();
    static void SetSilenced(Silence reason, bool silenced);
    static bool IsSilenced();

    // Once a frame with the unscaled frame time (the headless stand-in mixes then).
    static void Advance(double seconds);

    // Plays accepted since Start, for tests.
    static std::int64_t PlayCount();
    static audio::Mixer* CurrentMixer();
    // The stand-in when Start chose it, else null.
    static audio::HeadlessAudioOutput* Headless();
};

} // namespace platform
