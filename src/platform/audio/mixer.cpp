// Voice allocation and mixing. A cue that already plays on its voice limit restarts its oldest
// voice; otherwise a free voice is taken, then the oldest voice of the same cue, then the oldest
// one-shot. Loops are never stolen by one-shots.
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

// Plays cues by mixing their sample buffers into the device's output. The public setters only push
// a Command, so nothing changes until the next Mix call drains the queue in order through Apply.
// Apply updates gain, mute and pause or hands a play to Start, which picks a voice and resets it.
// Mix then adds the active voices into the output, moving each position by its rate. The voices
// and flags are changed only along that path, which is why they need no lock.
bool Mixer::Play(int cue, float gain, float pitch) {
    return _queue.Push(Command{Op::Play, cue, gain, pitch});
}
bool Mixer::StopCue(int cue) {
    return _queue.Push(Command{Op::Stop, cue, 0.0f, 0.0f});
}
bool Mixer::SetMasterGain(float gain) {
    return _queue.Push(Command{Op::MasterGain, -1, gain, 0.0f});
}
bool Mixer::SetMuted(bool muted) {
    return _queue.Push(Command{Op::Mute, -1, muted ? 1.0f : 0.0f, 0.0f});
}
bool Mixer::SetPaused(bool paused) {
    return _queue.Push(Command{Op::Pause, -1, paused ? 1.0f : 0.0f, 0.0f});
}

int Mixer::ActiveVoices() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [](const VoiceState& v) { return v.active; }));
}

void Mixer::Apply(const Command& c) {
    switch (c.op) {
    case Op::Play:
        // A loop may start under a mute and be heard once the sound is back.
        if (!_muted || (c.cue >= 0 && static_cast<std::size_t>(c.cue) < _cues.size() &&
                        _cues[static_cast<std::size_t>(c.cue)].loop))
            Start(c.cue, c.a, c.b);
        break;
    case Op::Stop:
        for (VoiceState& v : _voices) {
            if (v.cue == c.cue) v.active = false;
        }
        break;
    case Op::MasterGain:
        _masterGain = std::clamp(c.a, 0.0f, 1.0f);
        break;
    case Op::Mute:
        _muted = c.a > 0.0f;
        if (_muted) {
            for (VoiceState& v : _voices) {
                // The active test has to come first: a voice that never played still has cue -1,
                // which must not index _cues.
                if (v.active && !_cues[static_cast<std::size_t>(v.cue)].loop) v.active = false;
            }
        }
        break;
    case Op::Pause:
        _paused = c.a > 0.0f;
        break;
    }
}

void Mixer::Start(int cue, float gain, float pitch) {
    if (cue < 0 || static_cast<std::size_t>(cue) >= _cues.size()) return;
    const CueBuffer& buffer = _cues[static_cast<std::size_t>(cue)];
    // Mix reads samples[i] without a check, so an empty buffer must never get a voice.
    if (buffer.samples.empty()) return;
    VoiceState* oldestSame = nullptr;
    VoiceState* oldestShot = nullptr;
    VoiceState* free = nullptr;
    int same = 0;
    for (VoiceState& v : _voices) {
        if (!v.active) {
            if (free == nullptr) free = &v;
            continue;
        }
        if (v.cue == cue) {
            ++same;
            if (oldestSame == nullptr || v.started < oldestSame->started) oldestSame = &v;
        }
        if (!_cues[static_cast<std::size_t>(v.cue)].loop &&
            (oldestShot == nullptr || v.started < oldestShot->started))
            oldestShot = &v;
    }
    VoiceState* voice = nullptr;
    // The limit counts even while voices are free: with maxVoices 4, a fifth play restarts the
    // oldest of the four. With maxVoices 0 there is no voice to restart, so the cue never plays.
    if (same >= buffer.maxVoices)
        voice = oldestSame;
    else if (free != nullptr)
        voice = free;
    else if (oldestSame != nullptr)
        voice = oldestSame;
    else if (!buffer.loop)
        voice = oldestShot;
    // Reached, for example, when a new loop finds all voices busy with other cues; the play is
    // dropped.
    if (voice == nullptr) return;
    voice->active = true;
    voice->cue = cue;
    voice->started = ++_plays;
    voice->position = 0.0;
    voice->rate = std::clamp(pitch, 0.25f, 4.0f);
    voice->gain = std::max(0.0f, gain) * buffer.gain;
}

void Mixer::Mix(float* out, int frames, int channels) {
    Command c;
    while (_queue.Pop(c)) Apply(c);
    const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    std::fill(out, out + count, 0.0f);
    // The queue is already drained here, so an unpause or unmute still gets through. Returning
    // before the loop leaves silence and keeps positions where they are.
    if (_paused || _muted || channels <= 0) return;
    for (VoiceState& v : _voices) {
        if (!v.active) continue;
        const CueBuffer& cue = _cues[static_cast<std::size_t>(v.cue)];
        const float* samples = cue.samples.data();
        const double length = static_cast<double>(cue.samples.size());
        const float gain = v.gain * _masterGain;
        for (int f = 0; f < frames; ++f) {
            const std::size_t i = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            // Interpolation needs a neighbour after the last sample: a loop takes its first
            // sample, a one-shot repeats its last. At position 9.25 in a 10-sample loop, s is 0.75
            // of sample 9 plus 0.25 of sample 0, before gain.
            const std::size_t next = i + 1 < cue.samples.size() ? i + 1 : (cue.loop ? 0 : i);
            const float s = (samples[i] + (samples[next] - samples[i]) * frac) * gain;
            float* frame = out + static_cast<std::size_t>(f) * static_cast<std::size_t>(channels);
            for (int ch = 0; ch < channels; ++ch) frame[ch] += s;
            v.position += v.rate;
            if (v.position >= length) {
                if (!cue.loop) {
                    v.active = false;
                    break;
                }
                // Subtracting keeps the fraction, so the loop stays in step: 100.5 in a 100-sample
                // loop continues at 0.5, not 0.
                v.position -= length;
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace platform::audio
