// PCG32 (XSH-RR output, 64-bit LCG state) and its float and integer mappings.
#include "platform/random.h"

#include <algorithm>

namespace platform {
namespace {
constexpr std::uint64_t MULTIPLIER = 6364136223846793005ull;
constexpr std::uint64_t INCREMENT = 1442695040888963407ull; // odd: the stream selector
std::uint64_t gState = 0;
std::uint64_t gSeed = 1;

std::uint32_t Step() {
    const std::uint64_t old = gState;
    gState = old * MULTIPLIER + INCREMENT;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

struct Init {
    Init() { Random::Seed(1); }
} gInit;
} // namespace

void Random::Seed(std::uint64_t seed) {
    gSeed = seed;
    gState = 0;
    Step();
    gState += seed;
    Step();
}

std::uint64_t Random::CurrentSeed() {
    return gSeed;
}

std::uint32_t Random::NextUInt() {
    return Step();
}

float Random::Value() {
    // 24 bits fill a float mantissa exactly; dividing by 2^24 − 1 reaches 1.0 too.
    return static_cast<float>(Step() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) {
    const float v = min + (max - min) * Value();
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    // Rejection sampling: no modulo bias.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r;
    do {
        r = Step();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

Pcg32::Pcg32(std::uint64_t seed, std::uint64_t stream) : _increment((stream << 1u) | 1u) {
    NextUInt();
    _state += seed;
    NextUInt();
}

std::uint32_t Pcg32::NextUInt() {
    const std::uint64_t old = _state;
    _state = old * MULTIPLIER + _increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

} // namespace platform
