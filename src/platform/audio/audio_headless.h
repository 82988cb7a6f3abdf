// The headless stand-in for a sound device: each frame it mixes exactly that frame's share of
// samples into a scratch block and keeps the loudest sample heard, so tests can prove both that
// cues reach the mixer and that a muted game is exactly silent.
#pragma once

#include "platform/audio/audio_output.h"

#include <array>
#include <cstdint>

namespace platform::audio {

class HeadlessAudioOutput : public AudioOutput {
public:
    static constexpr int RATE = 48000;
    static constexpr int CHANNELS = 2;
    static constexpr int BLOCK = 480; // 10 ms

    const char* Name() const override { return "headless"; }
    int SampleRate() const override { return RATE; }
    void Start(Mixer& mixer) override { _mixer = &mixer; }
    void Stop() override { _mixer = nullptr; }
    void Advance(double seconds) override;
    bool LogsPlays() const override { return true; }

    // Loudest absolute sample since the last ResetPeak, and frames mixed since start.
    float Peak() const { return _peak; }
    void ResetPeak() { _peak = 0.0f; }
    std::int64_t FramesMixed() const { return _framesMixed; }

private:
    Mixer* _mixer = nullptr;
    double _owed = 0.0;
    std::int64_t _framesMixed = 0;
    float _peak = 0.0f;
    std::array<float, BLOCK * CHANNELS> _block{};
};

} // namespace platform::audio
