// 16-bit PCM mono WAV bytes of a float buffer, for `quavelo audio render` and its tests.
#pragma once

#include <string>
#include <vector>

namespace platform::audio {

std::string EncodeWav(const std::vector<float>& samples, int sampleRate);

} // namespace platform::audio
