// Renders a cue recipe into a mono float buffer, once at start (and for `quavelo audio render`).
// The same recipe and rate always give the same samples: noise comes from the recipe's seed.
#pragma once

#include "platform/audio/cue_recipe.h"

#include <vector>

namespace platform::audio {

std::vector<float> RenderCue(const CueRecipe& recipe, int sampleRate);

// Largest absolute sample (0 for an empty buffer).
float PeakOf(const std::vector<float>& samples);
// A linear level in dBFS; -inf for 0.
float ToDecibels(float level);

} // namespace platform::audio
