// The one seeded random stream of the game: PCG32 (O'Neill) with our own mapping to floats and
// ranges, so a seed gives the same numbers on every compiler and library version.
#pragma once

#include <cstdint>

namespace platform {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();

    static std::uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform in [min, max], both ends included (arguments may come in either order).
    static float Range(float min, float max);
    // Uniform in [min, max); min when max <= min.
    static int Range(int min, int max);
};

// A PCG32 generator of its own, for features that must not draw from the shared stream (so
// adding one leaves every other seeded result unchanged). Same algorithm as Random.
class Pcg32 {
public:
    explicit Pcg32(std::uint64_t seed, std::uint64_t stream = 0);
    std::uint32_t NextUInt();

private:
    std::uint64_t _state = 0;
    std::uint64_t _increment = 0;
};

} // namespace platform
