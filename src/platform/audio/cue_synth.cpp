// Oscillators, envelopes and a one-pole filter: enough for taps, coins and jingles. Each layer is
// rendered on its own, filtered, swelled and summed; the sum is scaled to the recipe's peak.
#include "platform/audio/cue_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace platform::audio {
namespace {

// RenderCue sizes a buffer from CueLength, plus a tail for a loop's crossfade, and RenderLayer
// adds each layer into it. The tail is then folded over the start and cut off, and only then is
// the peak measured, so the scaling fits what will be heard. All randomness comes from the
// recipe's seed, so the same recipe and rate give the same noise sequence. The recipe's own gain
// is not applied here.
constexpr double TWO_PI = 2.0 * std::numbers::pi;

// xorshift32: small, fast and the same everywhere.
struct Noise {
    // Must not be zero: the shifts and xors would then return zero forever.
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to roughly -1..1; a state of 2147483648 gives 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

float Oscillate(Wave wave, double phase, Noise& noise) {
    const double p = phase - std::floor(phase); // 0..1
    switch (wave) {
    case Wave::Sine:
        return static_cast<float>(std::sin(TWO_PI * p));
    case Wave::Triangle:
        // Rises from -1 at p = 0 through 0 at 0.25 to 1 at 0.5, then falls back the same way.
        return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Square:
        return p < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw:
        return static_cast<float>(2.0 * p - 1.0);
    case Wave::Noise:
        return noise.Next();
    }
    return 0.0f;
}

// Level of a note `t` seconds after its start.
float EnvelopeAt(const Envelope& e, float length, float t) {
    auto held = [&](float u) {
        if (u < e.attack) return e.attack > 0.0f ? u / e.attack : 1.0f;
        const float d = u - e.attack;
        // With a decay of 0 this test fails, so the division is not reached. With the defaults, u
        // = 0.055 gives d = 0.05 and a level of 0.5.
        if (d < e.decay) return 1.0f + (e.sustain - 1.0f) * (d / e.decay);
        return e.sustain;
    };
    if (t < length) return held(t);
    if (e.release <= 0.0f) return 0.0f;
    const float r = (t - length) / e.release;
    // The release starts from the level reached at `length`, even in mid-attack or mid-decay, so
    // there is no jump. With the defaults and a length of 0.1 it falls from 0.05.
    return r >= 1.0f ? 0.0f : held(length) * (1.0f - r);
}

void RenderLayer(const CueLayer& layer, int rate, std::uint32_t seed, std::vector<float>& out) {
    const std::size_t total = out.size();
    // The layer gets its own buffer because the filter and swell must not touch layers already
    // summed in `out`.
    std::vector<float> buffer(total, 0.0f);
    Noise noise{seed != 0 ? seed : 0x9E3779B9u};
    for (const CueNote& note : layer.notes) {
        const std::size_t start = static_cast<std::size_t>(std::lround(note.at * rate));
        const float span = note.length + layer.envelope.release;
        const std::size_t count = static_cast<std::size_t>(std::lround(span * rate));
        double phase = 0.0;
        for (std::size_t i = 0; i < count && start + i < total; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            const float glide =
                layer.sweep == 1.0f || span <= 0.0f ? 1.0f : std::pow(layer.sweep, t / span);
            // Phase is accumulated, not computed from time, so a gliding frequency bends the pitch
            // without breaks in the wave.
            phase += static_cast<double>(note.freq * glide) / rate;
            buffer[start + i] += Oscillate(layer.wave, phase, noise) *
                                 EnvelopeAt(layer.envelope, note.length, t) * note.gain;
        }
    }
    const float cutoffStart = layer.lowpass;
    const float cutoffEnd = layer.lowpassEnd > 0.0f ? layer.lowpassEnd : layer.lowpass;
    auto coefficient = [rate](float cutoff) {
        // Share of the gap to the input closed per sample: 1000 Hz at a rate of 48000 gives about
        // 0.123.
        return 1.0f - std::exp(static_cast<float>(-TWO_PI) * cutoff / static_cast<float>(rate));
    };
    // A steady filter (the long sea bed) needs its coefficient once, not per sample.
    const float steady = coefficient(cutoffStart);
    float filtered = 0.0f;
    for (std::size_t i = 0; i < total; ++i) {
        float s = buffer[i];
        if (cutoffStart > 0.0f) {
            float a = steady;
            if (cutoffEnd != cutoffStart) {
                const float u =
                    total > 1 ? static_cast<float>(i) / static_cast<float>(total - 1) : 0.0f;
                // The cutoff moves by equal ratios: from 8000 to 500 Hz it passes 2000 at the
                // midpoint. Both ends are above 0 here, so the ratio is valid.
                a = coefficient(cutoffStart * std::pow(cutoffEnd / cutoffStart, u));
            }
            filtered += a * (s - filtered);
            s = filtered;
        }
        if (layer.tremoloDepth > 0.0f) {
            const double t = static_cast<double>(i) / rate;
            const float swell =
                static_cast<float>(0.5 - 0.5 * std::cos(TWO_PI * layer.tremoloRate * t));
            // The swell only lowers the level: a depth of 0.4 moves it between 1 and 0.6, starting
            // at 1.
            s *= 1.0f - layer.tremoloDepth * swell;
        }
        out[i] += s * layer.gain;
    }
}

} // namespace

float PeakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float ToDecibels(float level) {
    if (level <= 0.0f) return -std::numeric_limits<float>::infinity();
    return 20.0f * std::log10(level);
}

std::vector<float> RenderCue(const CueRecipe& recipe, int sampleRate) {
    const int rate = sampleRate > 0 ? sampleRate : 48000;
    const float length = CueLength(recipe);
    const float fade = recipe.loop ? recipe.loopCrossfade : 0.0f;
    const std::size_t frames = static_cast<std::size_t>(std::lround(length * rate));
    const std::size_t tail = static_cast<std::size_t>(std::lround(fade * rate));
    // A loop renders its crossfade past the end and folds it over the start.
    std::vector<float> out(frames + tail, 0.0f);
    // Adding the index gives each layer a different seed, so two noise layers are not copies of
    // each other. The multiplication wraps as unsigned arithmetic.
    for (std::size_t i = 0; i < recipe.layers.size(); ++i)
        RenderLayer(recipe.layers[i], rate, recipe.seed * 2654435761u + static_cast<uint32_t>(i),
                    out);
    // A tail longer than the buffer would write past the loop's body, so the fold is skipped then.
    if (tail > 0 && tail <= frames) {
        for (std::size_t i = 0; i < tail; ++i) {
            const float w = static_cast<float>(i) / static_cast<float>(tail);
            // At i = 0 the weight is 0, so the loop begins with the sample that follows its last
            // one and the repeat has no seam.
            out[i] = out[i] * w + out[frames + i] * (1.0f - w);
        }
    }
    out.resize(frames);
    const float peak = PeakOf(out);
    // A silent buffer has nothing to scale and would divide by zero.
    if (peak > 0.0f) {
        // For -3 dB the target is about 0.708, so a raw peak of 2.0 gives a scale of about 0.354.
        // The min holds the target to -1 dB for recipes not built by ReadCue.
        const float scale = std::pow(10.0f, std::min(recipe.peakDb, -1.0f) / 20.0f) / peak;
        for (float& s : out) s *= scale;
    }
    return out;
}

} // namespace platform::audio
