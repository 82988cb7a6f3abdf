// The passage events' own random stream, derived from the run seed: timers, kinds, counts,
// coefficients, route points and cloud entries draw here, so adding events leaves every figure
// pinned for a seeded run (trips, boardings, the simulation tables) as it was.
#pragma once

#include "platform/random.h"

namespace EventRandom {

platform::Random::Stream& Stream();
// Uniform in [min, max], both ends included.
float Range(float min, float max);
// Uniform in [min, max); min when max <= min.
int Range(int min, int max);
// Utils::RandomWithStep on this stream.
float RandomWithStep(float min, float max, float step);

} // namespace EventRandom
