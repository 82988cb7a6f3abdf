// The future town's registries: a car keeps its lane from receiving to releasing, gives back
// the pier it held, and an exhausted registry says so once; train stops past the last one give
// the path's length.
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "points/props/FutureTownPier.h"
#include "points/props/FutureTownPiersController.h"
#include "points/props/TrainPathComponent.h"
#include "transport/BezierPathComponent.h"
#include "transport/TransportComponent.h"

#include <gtest/gtest.h>

namespace {

// Builds a pier with three child lanes that can be told apart: lane 2 of "R0" has the id "R02",
// and its path ends at x = 5.
FutureTownPier* PierWithLanes(const char* name, int index, platform::Transform& parent) {
    auto* o = platform::GameObject::Create(name, parent);
    for (int lane = 0; lane < 3; ++lane) {
        auto* l = platform::GameObject::Create("Lane", o->transform())
                      ->AddComponent<BezierPathComponent>();
        l->_id = std::string(name) + std::to_string(lane);
        (void)l->_path.Build(
            std::vector<platform::Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3.0f + lane, 0, 0}},
            false);
    }
    auto* pier = o->AddComponent<FutureTownPier>();
    pier->_index = index;
    return pier;
}

} // namespace

TEST(FutureTownPiers, CarKeepsItsLaneAndGivesBackThePierItHeld) {
    platform::Log::SetQuiet(true);
    platform::Engine engine{platform::EngineConfig{}};
    auto* root = platform::GameObject::Create("Town");
    // The town stays inactive until both pier lists are filled, so activation finds the registry
    // complete. With one pier in each list, a single car is enough to use up a side.
    root->SetActive(false);
    auto* registry = root->AddComponent<FutureTownPiersController>();
    registry->_recievePiers = {PierWithLanes("R0", 0, root->transform())};
    registry->_releasePiers = {PierWithLanes("S0", 0, root->transform())};
    root->SetActive(true);
    TransportComponent* car =
        platform::GameObject::Create("Car")->AddComponent<TransportComponent>();
    TransportComponent* other =
        platform::GameObject::Create("Other")->AddComponent<TransportComponent>();
    const BezierPathComponent* recieve = registry->GetRecievePath(car);
    ASSERT_NE(recieve, nullptr);
    // Any of the three lanes will do, so the test reads the chosen one from the route and holds
    // the later steps to it.
    const int lane = registry->Routes().at(car).lane;
    EXPECT_GE(lane, 0);
    EXPECT_LT(lane, 3);
    platform::LogCapture log;
    EXPECT_EQ(registry->GetRecievePath(other), nullptr) << "the only receiving pier is taken";
    EXPECT_TRUE(log.Contains("no free receiving pier"));
    // Asking for the release path moves the car on: it keeps its lane number on the releasing
    // pier, so lane 1 gives "S01", and its receiving pier becomes free. That is why the other
    // car's second request succeeds.
    const BezierPathComponent* release = registry->GetReleasePath(car);
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(registry->Routes().at(car).lane, lane);
    EXPECT_EQ(release->_id, "S0" + std::to_string(lane));
    EXPECT_NE(registry->GetRecievePath(other), nullptr) << "the car's receiving pier is free again";
}

TEST(FutureTownPiers, TrainStopsAndThePathEnd) {
    // The component stands alone, without an object or engine, as the next stop depends just on
    // the path and the distances set here.
    TrainPathComponent path;
    (void)path._path.Build(
        std::vector<platform::Vector3>{{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}}, false);
    path._targetDistancies = {5.0f, 12.0f};
    EXPECT_FLOAT_EQ(path.GetNextTarget(0.0f), 5.0f);
    // A stop exactly at the current distance counts as passed, so a train standing at 5 is sent on
    // to 12.
    EXPECT_FLOAT_EQ(path.GetNextTarget(5.0f), 12.0f);
    // No stop lies beyond 12, so the answer is the length of the straight path, 30. A distance
    // already past the end, such as 40, gives the same.
    EXPECT_NEAR(path.GetNextTarget(12.0f), 30.0f, 1e-3f);
    EXPECT_NEAR(path.GetNextTarget(40.0f), 30.0f, 1e-3f);
}
