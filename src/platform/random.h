// The seeded random streams of the game: PCG32 (O'Neill) with our own mapping to floats and
// ranges, so a seed gives the same numbers on every compiler and library version. The main
// stream is the one every older feature draws from; a feature added later draws from a named
// stream derived from the same run seed, so the figures pinned for a seed stay as they are.
#pragma once

#include <cstdint>
#include <string_view>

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

    class Stream;
    // The named stream (created on first use, lives for the program). It restarts whenever
    // Seed is called, from the run seed and its name.
    static Stream& Named(std::string_view name);
};

class Random::Stream {
public:
    explicit Stream(std::string_view name);

    std::uint32_t NextUInt();
    // As the main stream's Value and Range.
    float Value();
    int Range(int min, int max);

private:
    void Resync();

    std::uint64_t _salt;
    std::uint64_t _state = 0;
    std::uint64_t _increment = 1;
    std::uint64_t _seedGeneration = 0;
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
