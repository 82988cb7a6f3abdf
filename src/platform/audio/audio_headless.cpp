// Headless mixing on the frame thread, a frame's worth at a time.
#include "platform/audio/audio_headless.h"

#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

// Converts frame time into owed sample frames and mixes them in blocks of at most 480, updating
// the peak. Without a mixer, or for zero, negative or NaN time, nothing is mixed or owed.
void HeadlessAudioOutput::Advance(double seconds) {
    if (_mixer == nullptr || !(seconds > 0.0)) return;
    _owed += seconds * RATE;
    auto frames = static_cast<std::int64_t>(std::floor(_owed));
    // The fraction carries over: 1/144 s owes 333.33 frames, so 333 are mixed now and 0.33 waits.
    _owed -= static_cast<double>(frames);
    while (frames > 0) {
        const int n = static_cast<int>(std::min<std::int64_t>(frames, BLOCK));
        _mixer->Mix(_block.data(), n, CHANNELS);
        for (int i = 0; i < n * CHANNELS; ++i)
            _peak = std::max(_peak, std::fabs(_block[static_cast<std::size_t>(i)]));
        frames -= n;
        _framesMixed += n;
    }
}

} // namespace platform::audio
