// Random starting points for idle animations.
#include "transport/DesynchronizationHelpers.h"

#include "platform/animator.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/skeleton_animation.h"

#include <cstdint>

namespace {
// Looks-only stream (xorshift), seeded from the game's seed once.
std::uint64_t& LooksState() {
    // The seed is taken at the first draw; later seed changes do not reach this stream. Adding 1
    // turns a zero seed into state 1, as xorshift never leaves 0.
    static std::uint64_t state = platform::Random::CurrentSeed() * 0x9E3779B97F4A7C15ULL + 1;
    return state;
}
} // namespace

float LooksRange(float min, float max) {
    std::uint64_t& x = LooksState();
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    // The top 24 bits fit a float exactly, so u lies in [0, 1). With u = 0.5, the range 0 to 0.2
    // gives 0.1.
    const float u = static_cast<float>(x >> 40) / static_cast<float>(1ULL << 24);
    return min + (max - min) * u;
}

void DesynchronizationStateBehaviour::Start() {
    auto* animator = GetComponent<platform::Animator>();
    if (animator == nullptr) return;
    animator->AddStateEnter(_state, this, [this](platform::Animator& a, int) {
        if (_entered) return;
        // Set before Play, so if Play enters the state again the handler returns at once.
        _entered = true;
        a.Play(_state, LooksRange(0.0f, 1.0f));
    });
}

void DesynchronizationStateBehaviour::OnDestroy() {
    if (auto* animator = GetComponent<platform::Animator>()) animator->RemoveStateEnters(this);
}

void SkeletonIdleDesynchronization::OnEnable() {
    auto* skeleton = GetComponent<platform::SkeletonAnimation>();
    // No skeleton, or nothing playing on track 0, leaves the object as it is.
    if (auto* entry = skeleton ? skeleton->GetCurrent(0) : nullptr)
        entry->SetTrackTime(LooksRange(0.0f, entry->AnimationEnd()));
}

void IdleAnimationStartDelay::OnEnable() {
    auto* skeleton = GetComponent<platform::SkeletonAnimation>();
    // The drawn value is a position within the track, applied on every enable.
    if (auto* entry = skeleton ? skeleton->GetCurrent(0) : nullptr)
        entry->SetTrackTime(LooksRange(_minDelay, _maxDelay));
}
