// The fixed-voice mixer behind the audio device. The frame thread sends commands (play, stop,
// gain, mute, pause) through a lock-free queue; the device callback drains them and mixes up to
// 16 voices of pre-rendered mono cues into interleaved float frames. Mixing never allocates and
// never locks: cue buffers are fixed before the device starts.
#pragma once

#include "platform/audio/command_queue.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform::audio {

struct CueBuffer {
    std::vector<float> samples; // mono, at the mixer's rate
    float gain = 1.0f;
    int maxVoices = 4;
    bool loop = false;
};

class Mixer {
public:
    static constexpr int VOICES = 16;

    struct VoiceState {
        bool active = false;
        int cue = -1;
        std::uint64_t started = 0; // play order; the smallest is the oldest
        double position = 0.0;
        float rate = 1.0f;
        float gain = 1.0f;
    };

    explicit Mixer(int sampleRate = 48000) : _sampleRate(sampleRate) {}

    // Before the device starts (not while it mixes).
    void SetCues(std::vector<CueBuffer> cues) { _cues = std::move(cues); }
    const std::vector<CueBuffer>& Cues() const { return _cues; }
    int SampleRate() const { return _sampleRate; }

    // Frame thread. False when the queue is full and the command was dropped.
    bool Play(int cue, float gain = 1.0f, float pitch = 1.0f);
    bool StopCue(int cue);
    bool SetMasterGain(float gain);
    // Mute stops every one-shot (a muted coin must not resume later) and keeps loops in place.
    bool SetMuted(bool muted);
    // Pause freezes every voice where it is (focus loss, a full-screen ad).
    bool SetPaused(bool paused);

    // Device callback: `frames` interleaved frames of `channels` floats in -1..1.
    void Mix(float* out, int frames, int channels);

    // Mixing-side state, for tests and benchmarks on the mixing thread.
    const std::array<VoiceState, VOICES>& Voices() const { return _voices; }
    int ActiveVoices() const;
    std::uint64_t DroppedCommands() const { return _queue.Dropped(); }

private:
    enum class Op : std::uint8_t { Play, Stop, MasterGain, Mute, Pause };
    struct Command {
        Op op = Op::Play;
        int cue = -1;
        float a = 0.0f;
        float b = 0.0f;
    };

    void Apply(const Command& c);
    void Start(int cue, float gain, float pitch);

    int _sampleRate;
    std::vector<CueBuffer> _cues;
    CommandQueue<Command, 256> _queue;
    std::array<VoiceState, VOICES> _voices{};
    std::uint64_t _plays = 0;
    float _masterGain = 1.0f;
    bool _muted = false;
    bool _paused = false;
};

} // namespace platform::audio
