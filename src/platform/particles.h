// Particle effects (wakes, smoke, sparkles): a fixed-capacity pool per system, emitted by rate
// and bursts and simulated on game time whether or not anything draws. Live particles are drawn
// as camera-facing quads by the world-sprite pass, so effects add no draw call of their own.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class ParticleSystem : public Component {
public:
    struct Burst {
        float time = 0.0f; // seconds into the emission cycle
        int count = 0;
    };
    struct Particle {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    // Emission.
    float rate = 10.0f; // particles per second while playing
    std::vector<Burst> bursts;
    float duration = 1.0f; // one emission cycle; bursts repeat each cycle when looping
    bool loop = true;
    bool playOnAwake = false;
    // Each particle.
    float lifetime = 1.0f;
    float speed = 1.0f;
    float speedSpread = 0.0f;            // ± around speed
    Vector3 direction{0.0f, 1.0f, 0.0f}; // local to the system's object
    float coneAngle = 0.3f;              // radians around the direction
    float startSize = 0.2f;
    float endSize = 0.2f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    Vector3 gravity{0.0f};
    // Pool size; set before the system wakes.
    int capacity = 64;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    // Kills every live particle (and rewinds bursts); playing systems keep playing.
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return _isPlaying; }
    std::size_t AliveCount() const { return _alive; }
    std::span<const Particle> Alive() const { return {_pool.data(), _alive}; }
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    // One step of `dt` seconds of game time (Update passes the frame time).
    void Simulate(float dt);

    // Seeds the looks-only stream every system draws from (never the game's own stream).
    static void SeedLooks(std::uint64_t seed);

    // Enabled systems in enable order, for the sprite pass.
    static std::span<ParticleSystem* const> All();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit(int count);
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);

    std::vector<Particle> _pool;
    std::size_t _alive = 0;
    bool _isPlaying = false;
    float _cycleTime = 0.0f;
    float _emitCarry = 0.0f;
    std::size_t _nextBurst = 0;
};

} // namespace platform
