// The passage events' random stream.
#include "events/EventRandom.h"

#include "core/Utils.h"

#include <algorithm>

namespace EventRandom {

// Routes the event draws through one named stream, looked up on first use and then shared, so each
// draw shifts the numbers later callers get.
platform::Random::Stream& Stream() {
    static platform::Random::Stream& stream = platform::Random::Named("passage_events");
    return stream;
}

float Range(float min, float max) {
    // The clamp removes rounding past an end and also handles reversed bounds: Range(5, 2) stays
    // between 2 and 5.
    const float v = min + (max - min) * Stream().Value();
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

int Range(int min, int max) {
    return Stream().Range(min, max);
}

float RandomWithStep(float min, float max, float step) {
    return Utils::RandomWithStep(Stream(), min, max, step);
}

} // namespace EventRandom
