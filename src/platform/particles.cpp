// Emission, simulation and the registry of particle systems.
#include "platform/particles.h"

#include "platform/object.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Steps and emits particles from fixed pools, and keeps the list of enabled systems that All hands
// out. Update passes the frame time to Simulate, which first ages and moves the live particles,
// packed in the first _alive slots of _pool, and then, while playing, calls Emit for bursts and
// rate. Play, Stop and Clear change the state Simulate reads, by default for child systems too.
// All systems draw from one random stream, so the order they emit in decides which numbers each
// gets.
std::vector<ParticleSystem*>& Enabled() {
    static std::vector<ParticleSystem*> all;
    return all;
}

// Looks-only PCG32 stream: effects may draw as many numbers as they like without moving the
// game's own seeded stream.
struct LooksRandom {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint32_t Next() {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        // The mask keeps the left shift in range: with rot 0 the shift would be 32, undefined for
        // a 32-bit value, and the mask makes it 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24 - 1, so both 0 and 1
    // can come out.
    float Value() { return static_cast<float>(Next() >> 8) / 16777215.0f; }
    float Range(float a, float b) { return a + (b - a) * Value(); }
};

LooksRandom& Looks() {
    static LooksRandom r;
    return r;
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

} // namespace

void ParticleSystem::SeedLooks(std::uint64_t seed) {
    Looks().state = seed * 2862933555777941757ULL + 3037000493ULL;
    Looks().Next();
}

// The span views the list itself, so enabling or disabling a system while walking it can
// invalidate the walk.
std::span<ParticleSystem* const> ParticleSystem::All() {
    return Enabled();
}

void ParticleSystem::Awake() {
    _pool.resize(static_cast<std::size_t>(std::max(1, capacity)));
    if (playOnAwake) _isPlaying = true;
}

void ParticleSystem::OnEnable() {
    auto& all = Enabled();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void ParticleSystem::OnDisable() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*s);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // The pool takes its size here once, so a capacity set after creation holds.
        const auto cap = static_cast<std::size_t>(std::max(1, s.capacity));
        // Comes before the playing check, so a playing system is resized too. Shrinking cuts from
        // the end: with 40 alive and a new capacity of 16, the first 16 stay.
        if (s._pool.size() != cap) {
            s._pool.resize(cap);
            s._alive = std::min(s._alive, cap);
        }
        if (s._isPlaying) return;
        s._isPlaying = true;
        s._cycleTime = 0.0f;
        s._emitCarry = 0.0f;
        s._nextBurst = 0;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    // Live particles fade out on their own, as a wake behind a stopping boat does.
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s._isPlaying = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        s._alive = 0;
        s._cycleTime = 0.0f;
        s._emitCarry = 0.0f;
        s._nextBurst = 0;
    });
}

// Blends by the share of life spent, held at 1: at age 0.25 of lifetime 1, the default colours
// give alpha 0.75.
Color ParticleSystem::ColorAt(const Particle& p) const {
    return Lerp(startColor, endColor,
                p.lifetime > 0.0f ? std::min(1.0f, p.age / p.lifetime) : 1.0f);
}

float ParticleSystem::SizeAt(const Particle& p) const {
    const float t = p.lifetime > 0.0f ? std::min(1.0f, p.age / p.lifetime) : 1.0f;
    return startSize + (endSize - startSize) * t;
}

void ParticleSystem::Emit(int count) {
    if (_pool.empty()) _pool.resize(static_cast<std::size_t>(std::max(1, capacity)));
    const Vector3 origin = transform().position();
    const Quaternion rotation = transform().rotation();
    Vector3 axis = glm::length(direction) > 0.0f ? glm::normalize(direction) : Vector3(0, 1, 0);
    axis = rotation * axis;
    // Two directions across the axis for the cone.
    const Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    // Crossing the axis with a nearly parallel helper gives almost zero, which cannot be
    // normalised, so a steep axis is crossed with x instead of y.
    const Vector3 u = glm::normalize(glm::cross(axis, helper));
    const Vector3 v = glm::cross(axis, u);
    LooksRandom& random = Looks();
    for (int i = 0; i < count; ++i) {
        // A full pool drops the newest rather than allocating.
        if (_alive == _pool.size()) return;
        Particle& p = _pool[_alive++];
        const float angle = random.Value() * coneAngle;
        const float around = random.Value() * 6.2831855f;
        const Vector3 dir = std::cos(angle) * axis +
                            std::sin(angle) * (std::cos(around) * u + std::sin(around) * v);
        p.position = origin;
        p.velocity = dir * (speed + random.Range(-speedSpread, speedSpread));
        p.age = 0.0f;
        p.lifetime = std::max(0.01f, lifetime);
    }
}

void ParticleSystem::Simulate(float dt) {
    // The negated test also catches NaN. An infinite dt would never use up `remaining` in a
    // looping system.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    // Age and move; a dead particle takes the last live one's place.
    for (std::size_t i = 0; i < _alive;) {
        Particle& p = _pool[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // i stays put, so the particle moved into this slot is still aged in this step.
            p = _pool[--_alive];
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!_isPlaying) return;
    const float cycle = std::max(0.01f, duration);
    float remaining = dt;
    while (remaining > 0.0f && _isPlaying) {
        // Stops at the cycle's end, so a long dt is split: 2.5 seconds from the start of a
        // 1-second loop run as 1, 1 and 0.5.
        const float step = std::min(remaining, cycle - _cycleTime);
        const float from = _cycleTime;
        _cycleTime += step;
        remaining -= step;
        // Expects bursts sorted by time, as the walk stops at the first one still ahead.
        while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= _cycleTime) {
            if (bursts[_nextBurst].time >= from) Emit(bursts[_nextBurst].count);
            ++_nextBurst;
        }
        // Carries the fraction between steps: at rate 10, a step of 0.25 gives 2.5, so 2 are
        // emitted and 0.5 stays; the next reaches 3 and emits 3. Particles a full pool drops are
        // still subtracted, so no backlog builds up.
        _emitCarry += rate * step;
        const int whole = static_cast<int>(_emitCarry);
        if (whole > 0) {
            Emit(whole);
            _emitCarry -= static_cast<float>(whole);
        }
        if (_cycleTime >= cycle) {
            if (!loop) {
                _isPlaying = false;
                break;
            }
            _cycleTime = 0.0f;
            _nextBurst = 0;
            // A burst at time 0 belongs to the new cycle.
            while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= 0.0f) {
                Emit(bursts[_nextBurst].count);
                ++_nextBurst;
            }
        }
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

} // namespace platform
