// The authored recipe of a procedural sound cue (content/audio/cues.json): layers of an
// oscillator or noise playing notes under an ADSR envelope, with a pitch glide, a low-pass
// sweep and a slow swell. A designer retunes a cue here without rebuilding the game.
#pragma once

#include "platform/result.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform::audio {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Envelope {
    float attack = 0.005f; // seconds from silence to the note's full level
    float decay = 0.1f;    // seconds from full level down to the sustain level
    float sustain = 0.0f;  // level held until the note's length is over (0..1)
    float release = 0.05f; // seconds from the held level back to silence
};

struct CueNote {
    float freq = 440.0f; // Hz (ignored by noise)
    float at = 0.0f;     // start, seconds from the cue's start
    float length = 0.1f; // seconds until the release begins
    float gain = 1.0f;
};

struct CueLayer {
    Wave wave = Wave::Sine;
    std::vector<CueNote> notes;
    // Frequency multiplier reached at the end of each note (an exponential glide); 1 = steady.
    float sweep = 1.0f;
    Envelope envelope;
    // One-pole low-pass cutoff in Hz at the cue's start and end (0 = no filter; end 0 = start).
    float lowpass = 0.0f;
    float lowpassEnd = 0.0f;
    // Amplitude swell: rate in Hz and depth 0..1 (0 = none).
    float tremoloRate = 0.0f;
    float tremoloDepth = 0.0f;
    float gain = 1.0f;
};

struct CueRecipe {
    std::string id;
    std::vector<CueLayer> layers;
    float gain = 1.0f;    // applied by the mixer each time the cue plays
    float peakDb = -3.0f; // the rendered buffer is scaled to this peak (dBFS, at most -1)
    float length = 0.0f;  // seconds; 0 = until the last note's release ends
    bool loop = false;    // loops end in a crossfade into their own start
    float loopCrossfade = 0.5f;
    int maxVoices = 4; // a further play steals this cue's oldest voice
    std::uint32_t seed = 1;
};

struct CueBook {
    float masterGain = 0.8f;
    std::vector<CueRecipe> cues;

    const CueRecipe* Find(const std::string& id) const;
};

// Reads a whole cue book; a fault names the file and the JSON path ("cues.coin.layers[0].wave").
Result ParseCueBook(const nlohmann::json& json, const std::string& file, CueBook& out);
Result LoadCueBook(const std::string& path, CueBook& out);

// Seconds a recipe's rendered buffer lasts (the loop's crossfade not included).
float CueLength(const CueRecipe& recipe);

} // namespace platform::audio
