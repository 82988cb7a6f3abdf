// Particle systems: rate and bursts, lifetime, gravity, the fixed pool, Stop and Clear (with
// and without children), simulation without drawing, and quads in the world-sprite pass.
#include "platform/particles.h"

#include "platform/camera.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/sprite_pass.h"
#include "platform/transform.h"
#include "platform/ui_draw_list.h"

#include <gtest/gtest.h>

using platform::ParticleSystem;
using platform::Vector3;

namespace {

// gtest builds a new fixture for each test, so every case starts with its own engine and one
// system at 10 particles per second living one second. Time moves only through the Simulate calls.
class Particles : public testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        ParticleSystem::SeedLooks(1);
        system = platform::GameObject::Create("Trail")->AddComponent<ParticleSystem>();
        system->rate = 10.0f;
        system->lifetime = 1.0f;
    }
    // As a member it is constructed before SetUp runs, so the engine is there when the first
    // object is created.
    platform::Engine engine;
    ParticleSystem* system = nullptr;
};

} // namespace

TEST_F(Particles, RateAndBurstsEmitAndLifetimeRetires) {
    // Each burst is a time and a count: 5 at the start and 3 at half a second.
    system->bursts = {{0.0f, 5}, {0.5f, 3}};
    system->Play();
    EXPECT_TRUE(system->IsPlaying());
    system->Simulate(0.25f);
    EXPECT_EQ(system->AliveCount(), 5u + 2u); // burst at 0, 2.5 by rate
    system->Simulate(0.25f);
    // The rate has now asked for 10 * 0.5 = 5. The half particle left over from the first step
    // must be carried on, since two steps rounded down separately would give only 4. The second
    // burst falls due exactly at the end of this step.
    EXPECT_EQ(system->AliveCount(), 5u + 3u + 5u);
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    // Just over the lifetime, so even particles emitted at the end of the previous step have
    // expired.
    system->Simulate(1.01f);
    EXPECT_EQ(system->AliveCount(), 0u) << "stopped systems let their particles die out";
}

TEST_F(Particles, FullPoolDropsInsteadOfGrowing) {
    system->capacity = 8;
    auto* small = platform::GameObject::Create("Small")->AddComponent<ParticleSystem>();
    small->capacity = 8;
    small->rate = 1000.0f;
    small->Play();
    // The rate asks for 500 particles in this step, and the pool keeps 8.
    small->Simulate(0.5f);
    EXPECT_EQ(small->AliveCount(), 8u);
}

TEST_F(Particles, GravityAndSpeedMoveParticles) {
    // With no rate and a burst of one, Alive()[0] can only be the particle under test; the zero
    // cone angle keeps it exactly on the x axis.
    system->rate = 0.0f;
    system->bursts = {{0.0f, 1}};
    system->speed = 2.0f;
    system->coneAngle = 0.0f;
    system->direction = {1, 0, 0};
    system->gravity = {0, -10, 0};
    system->Play();
    // A tiny first step fires the burst, so that the fifty steps after it carry the particle
    // through a full half second.
    system->Simulate(0.0001f);
    for (int i = 0; i < 50; ++i) system->Simulate(0.01f);
    ASSERT_EQ(system->AliveCount(), 1u);
    const Vector3 p = system->Alive()[0].position;
    EXPECT_NEAR(p.x, 1.0f, 0.02f);
    // Half of 10 * 0.5 * 0.5 is 1.25. Stepping by 0.01 may miss that by about 0.025, which the
    // tolerance covers.
    EXPECT_NEAR(p.y, -1.25f, 0.08f);
}

TEST_F(Particles, ClearAndStopReachChildrenOnlyWhenAsked) {
    auto* child =
        platform::GameObject::Create("Child", system->transform())->AddComponent<ParticleSystem>();
    system->Play(true);
    EXPECT_TRUE(child->IsPlaying());
    // The child is stepped separately so that it has particles of its own to lose.
    system->Simulate(0.5f);
    child->Simulate(0.5f);
    system->Clear(false);
    EXPECT_EQ(system->AliveCount(), 0u);
    EXPECT_GT(child->AliveCount(), 0u);
    system->Clear(true);
    EXPECT_EQ(child->AliveCount(), 0u);
    // The child is still playing here although it was cleared: Clear removes particles but does
    // not end emission.
    system->Stop(false);
    EXPECT_TRUE(child->IsPlaying());
    system->Stop(true);
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(Particles, OneShotStopsAfterItsDuration) {
    system->loop = false;
    system->duration = 0.5f;
    system->Play();
    // The step runs past the duration on purpose. Emission must be cut at 0.5 s, giving 5
    // particles and not the 6 that 0.6 s would yield.
    system->Simulate(0.6f);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->AliveCount(), 5u);
}

TEST_F(Particles, LiveParticlesDrawAsQuadsInTheSpritePass) {
    platform::Display::SetScreen({});
    auto* eye = platform::GameObject::Create("Camera");
    eye->transform().SetPosition({0.0f, 10.0f, 0.0f});
    // A quarter turn about x points the camera down from y = 10 at the origin, where the particles
    // appear.
    eye->transform().SetRotation(platform::Quaternion(glm::radians(Vector3(90.0f, 0.0f, 0.0f))));
    auto* camera = eye->AddComponent<platform::Camera>();
    camera->orthographicSize = 5.0f;
    platform::UiDrawList list;
    // An empty result before Play shows that the 12 vertices counted later, four for each of three
    // particles, come from the particles alone.
    platform::BuildWorldSprites(*camera, platform::Display::Screen(), list);
    EXPECT_EQ(list.vertices().size(), 0u);
    system->rate = 0.0f;
    system->speed = 0.0f;
    system->bursts = {{0.0f, 3}};
    system->Play();
    system->Simulate(0.1f);
    platform::BuildWorldSprites(*camera, platform::Display::Screen(), list);
    EXPECT_EQ(list.vertices().size(), 12u) << "one quad per live particle";
}
