// PCG32 (XSH-RR output, 64-bit LCG state) and its float and integer mappings.
#include "platform/random.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace platform {
namespace {
// Produces repeatable random numbers from one run seed. Random's own draws step a single shared
// state, so an added or dropped draw shifts those after it. Named streams keep their own state and
// rebuild it at their next draw after a Seed, which they notice through gSeedGeneration. Pcg32
// objects touch none of the global state.
constexpr std::uint64_t MULTIPLIER = 6364136223846793005ull;
constexpr std::uint64_t INCREMENT = 1442695040888963407ull; // odd: the stream selector
std::uint64_t gState = 0;
std::uint64_t gSeed = 1;
// Raised by every Seed call, so named streams know to restart.
std::uint64_t gSeedGeneration = 1;

std::uint32_t StepOf(std::uint64_t& state, std::uint64_t increment) {
    const std::uint64_t old = state;
    state = old * MULTIPLIER + increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by the old state's top five bits, 0 to 31. For rot 0 the mask turns a left
    // shift by 32, undefined on a 32-bit value, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Step() {
    return StepOf(gState, INCREMENT);
}

float ValueOf(std::uint32_t bits) {
    // 24 bits fill a float mantissa exactly; dividing by 2^24 − 1 reaches 1.0 too.
    return static_cast<float>(bits >> 8) * (1.0f / 16777215.0f);
}

template <class Next>
int RangeOf(int min, int max, Next next) {
    // An empty range returns before drawing, so it does not advance the stream.
    if (max <= min) return min;
    // Widened before subtracting, since max - min can reach 4294967295, which overflows int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    // Rejection sampling: no modulo bias.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r;
    // For a span of 10 the limit is 4294967290, so the six highest draws are thrown away and drawn
    // again; one call may use up several numbers.
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

// FNV-1a: a stable number for a stream's name.
std::uint64_t NameHash(std::string_view name) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

struct Init {
    Init() { Random::Seed(1); }
} gInit;
} // namespace

void Random::Seed(std::uint64_t seed) {
    gSeed = seed;
    ++gSeedGeneration;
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
    return ValueOf(Step());
}

float Random::Range(float min, float max) {
    const float v = min + (max - min) * Value();
    // Rounding can carry the sum just past a bound.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    return RangeOf(min, max, [] { return Step(); });
}

Random::Stream& Random::Named(std::string_view name) {
    // Each stream sits behind a unique_ptr and is not erased, so a returned reference stays valid
    // as others are added.
    static std::map<std::string, std::unique_ptr<Stream>, std::less<>> streams;
    auto it = streams.find(name);
    if (it == streams.end())
        it = streams.emplace(std::string(name), std::make_unique<Stream>(name)).first;
    return *it->second;
}

Random::Stream::Stream(std::string_view name) : _salt(NameHash(name)) {}

void Random::Stream::Resync() {
    // The global count starts at 1 and the member at 0, so a new stream is seeded here at its
    // first draw.
    if (_seedGeneration == gSeedGeneration) return;
    _seedGeneration = gSeedGeneration;
    // PCG32's own seeding, with the name choosing both the start and the (odd) sequence.
    _increment = (_salt << 1u) | 1u;
    _state = 0;
    StepOf(_state, _increment);
    _state += gSeed ^ _salt;
    StepOf(_state, _increment);
}

std::uint32_t Random::Stream::NextUInt() {
    Resync();
    return StepOf(_state, _increment);
}

float Random::Stream::Value() {
    return ValueOf(NextUInt());
}

int Random::Stream::Range(int min, int max) {
    return RangeOf(min, max, [this] { return NextUInt(); });
}

// Seeds in the same order as Random::Seed, counting on _state starting at 0.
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
