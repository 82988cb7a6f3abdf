// The deadlock breaker: with every pool-path vehicle blocked the first is let through every
// other frame until one is free; vehicles created later join; a destroyed vehicle is skipped.
#include "transport/PathWorld.h"

#include "transport/TrafficResolver.h"
#include "transport/TransportBezierMovementController.h"

#include <gtest/gtest.h>

using pathtest::PathWorld;
using PoolMover = TransportBezierMovementController;

TEST(TrafficResolver, ReleasesTheFirstOfABlockedRingEveryOtherFrameUntilOneIsFree) {
    PathWorld world;
    auto* a = world.AddVehicle<PoolMover>("test/resolver_vehicle")->GetComponent<PoolMover>();
    auto* resolver = platform::GameObject::Create("TrafficResolver", world.root->transform())
                         ->AddComponent<TrafficResolver>();
    auto* b = world.AddVehicle<PoolMover>("test/resolver_vehicle")->GetComponent<PoolMover>();
    EXPECT_EQ(resolver->ControllerCount(), 2u) << "existing and later vehicles";
    a->_isMovingAvailable = b->_isMovingAvailable = false;
    std::vector<bool> released;
    for (int i = 0; i < 4; ++i) {
        resolver->Tick();
        released.push_back(a->_isResolvedMoving);
        EXPECT_FALSE(b->_isResolvedMoving);
    }
    EXPECT_EQ(released, (std::vector<bool>{true, false, true, false}));
    b->_isMovingAvailable = true;
    resolver->Tick();
    resolver->Tick();
    EXPECT_FALSE(a->_isResolvedMoving);
    EXPECT_FALSE(resolver->IsResolved());
    // The first vehicle gone: the next one alive is the one released.
    b->_isMovingAvailable = false;
    platform::GameObject::Destroy(&a->gameObject());
    world.engine->RunFrames(1);
    bool bReleased = false;
    for (int i = 0; i < 2; ++i) {
        resolver->Tick();
        bReleased = bReleased || b->_isResolvedMoving;
    }
    EXPECT_TRUE(bReleased);
}
