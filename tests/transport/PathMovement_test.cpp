// Path-following legs: the circular path's trapezoid over marks that wrap, spawn spacing of a
// growing ring, following distance behind a parked leader and the 10-to-20 ramp; the pool-path
// vehicles' cone rule with its per-pair head-on release, the head-on tie-break, and a scene torn
// down in the middle of a leg.
#include "transport/PathWorld.h"

#include "platform/bezier_path.h"
#include "transport/BezierPathController.h"
#include "transport/TransportBezierCircleMovementController.h"
#include "transport/TransportBezierMovementController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using pathtest::PathWorld;

namespace {

using Circle = TransportBezierCircleMovementController;
using PoolMover = TransportBezierMovementController;

// Takes the shorter way round a loop of length L, for a and b both within 0 to L. With L = 62.8,
// marks 1 and 61 differ by 60 along the path but are 2.8 apart across the seam.
float Circular(float a, float b, float L) {
    float d = std::fabs(a - b);
    return std::min(d, L - d);
}

} // namespace

TEST(PathMovement, CircularLegArrivesOnceOnTimeForEveryMarkScaleAndFrame) {
    struct Case {
        float markShare; // of L; 1 means exactly L
        float scale;
        float dt;
    };
    // Four marks, two scales and two frame lengths give 16 cases, each run in a fresh world.
    std::vector<Case> cases;
    for (float mark : {0.0f, 0.5f, -1.0f, 1.0f})
        for (float scale : {1.0f, 3.0f})
            for (float dt : {1.0f / 60.0f, 0.1f}) cases.push_back({mark, scale, dt});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mark " << c.markShare << " scale " << c.scale << " dt " << c.dt);
        const float T = 4.0f;
        PathWorld world(T);
        BezierPathComponent* ring = world.AddPath("ring", pathtest::Ring(10.0f), true);
        const float L = ring->Path().Length();
        // The negative share is a marker for a target just short of the seam, a thousandth before
        // L. Together with 0 and exactly L it covers both sides of the wrap and the wrap itself.
        const float mark = c.markShare < 0.0f ? L - 0.001f : c.markShare * L;
        Pier* start = world.AddPad("Start", L * 0.25f);
        Pier* target = world.AddPad("Target", mark, start);
        auto* circle = world.AddVehicle<Circle>()->GetComponent<Circle>();
        // The curve is flat at 3, so a factor of 1 gives a time scale of 3 while a factor of 0
        // leaves it at 1. The assertion before the leg confirms this, because the speed check
        // divides by that scale.
        circle->_additionalTimeScaleCurve = KeyframeCurve::Linear(3.0f, 3.0f);
        world.provider.SetFactor(c.scale > 1.0f ? 1.0f : 0.0f);
        world.engine->RunFrames(1);
        world.provider.SetFactor(c.scale > 1.0f ? 1.0f : 0.0f);
        circle->PlaceAt(L * 0.25f);
        circle->SetTarget(target);
        ASSERT_NEAR(circle->TimeScaleWithoutPause(), c.scale, 1e-4f);
        int arrivals = 0;
        float elapsed = 0.0f, arrivedAt = -1.0f, maxSpeed = 0.0f;
        // The callback runs inside Step, before elapsed is advanced for that frame, so arrivedAt
        // reads one frame early. With dt = 0.1, arriving in the 40th step records 3.9, which is
        // why the time check allows a whole dt.
        circle->Move([&] {
            ++arrivals;
            arrivedAt = elapsed;
        });
        float last = circle->TravelledFromStart();
        // The cap of 2000 steps, over 33 s at the shorter frame, turns a leg that never ends into
        // a failure and not a hang.
        for (int i = 0; i < 2000 && arrivals == 0; ++i) {
            circle->Step(c.dt);
            elapsed += c.dt;
            // Measured on the distance since the start, because _distanceTravelled falls by almost
            // L when the vehicle crosses the seam and would spoil the speed.
            const float moved = circle->TravelledFromStart() - last;
            last = circle->TravelledFromStart();
            // Dividing by the scaled frame time brings the speed back to scale 1, so both scales
            // are held to the same LinearVelocity.
            maxSpeed = std::max(maxSpeed, moved / (c.dt * c.scale));
            EXPECT_TRUE(std::isfinite(circle->_distanceTravelled));
        }
        // Keeps stepping after the arrival to show that the callback does not fire again and the
        // vehicle stays on its mark.
        for (int i = 0; i < 100; ++i) circle->Step(c.dt);
        EXPECT_EQ(arrivals, 1);
        // Positions on the ring lie from 0 up to but not including L, so a mark of exactly L is
        // reached as 0.
        EXPECT_NEAR(circle->_distanceTravelled, mark >= L ? 0.0f : mark, 1e-3f);
        // The leg duration is given at scale 1; a scaled leg ends sooner by the clock, so its
        // arrival time is not compared.
        if (c.scale == 1.0f) {
            EXPECT_NEAR(arrivedAt, T, c.dt + 1e-4f);
        }
        EXPECT_LE(maxSpeed, 1.01f * circle->LinearVelocity());
    }
}

TEST(PathMovement, FourVehiclesSpawnApartOnTheRing) {
    PathWorld world;
    // For radius 10 this is about 62.8, so the bounds below are roughly 7.9 for any pair and 20.9
    // for the first two.
    const float L = world.AddPath("ring", pathtest::Ring(10.0f), true)->Path().Length();
    std::vector<Circle*> ring;
    for (int i = 0; i < 4; ++i) ring.push_back(world.AddVehicle<Circle>()->GetComponent<Circle>());
    // Compares each of the six pairs once. Three vehicles a third apart leave a fourth at best L/6
    // from its neighbours, so the bound of L/8 is reachable but rules out bunching. No frame has
    // run yet, so this is the spacing given at creation.
    for (std::size_t a = 0; a < ring.size(); ++a)
        for (std::size_t b = a + 1; b < ring.size(); ++b)
            EXPECT_GE(Circular(ring[a]->_distanceTravelled, ring[b]->_distanceTravelled, L),
                      L / 8.0f - 1e-3f)
                << a << " and " << b;
    // The first three keep a third of the ring between them.
    EXPECT_NEAR(Circular(ring[0]->_distanceTravelled, ring[1]->_distanceTravelled, L), L / 3.0f,
                1e-3f);
}

TEST(PathMovement, FollowerStopsShortOfAParkedLeaderAndRampsFromTenToTwenty) {
    PathWorld world(4.0);
    world.AddPath("ring", pathtest::Ring(20.0f), true);
    auto* leaderVehicle = world.AddVehicle<Circle>();
    auto* followerVehicle = world.AddVehicle<Circle>();
    auto* leader = leaderVehicle->GetComponent<Circle>();
    auto* follower = followerVehicle->GetComponent<Circle>();
    // The order is set by hand so that the result does not depend on how creation linked the two;
    // the leader follows nobody.
    follower->Follow(leaderVehicle);
    leader->Follow(nullptr);
    world.engine->RunFrames(1);
    struct Gap {
        float gap;
        float k;
    };
    // Gaps 2.9 and 3.1 bracket the minimum, where the coefficient jumps from 0 to 0.1. It stays
    // 0.1 up to 10, then rises linearly to 1 at 20: a gap of 15 gives 0.1 + 0.9 * 5 / 10 = 0.55.
    for (const Gap& g : {Gap{2.9f, 0.0f}, Gap{3.1f, 0.1f}, Gap{10.0f, 0.1f}, Gap{15.0f, 0.55f},
                         Gap{20.0f, 1.0f}, Gap{40.0f, 1.0f}}) {
        leader->PlaceAt(50.0f);
        // Even the widest gap puts the follower at 10, so none of these placements crosses the
        // seam.
        follower->PlaceAt(50.0f - g.gap);
        EXPECT_NEAR(follower->CloseVelocityCoeff(), g.k, 1e-4f) << g.gap;
    }
    leader->PlaceAt(60.0f);
    follower->PlaceAt(0.0f);
    Pier* from = world.AddPad("From", 0.0f);
    // The target lies past the leader parked at 60, so the follower cannot arrive while the leader
    // stands there.
    Pier* far = world.AddPad("Far", 100.0f, from);
    follower->SetTarget(far);
    follower->Move(nullptr);
    // Sixty seconds for a four-second leg, long enough for the crawl at a tenth of the speed to
    // end. Only the follower is stepped, which keeps the leader parked.
    for (int i = 0; i < 60 * 60; ++i) follower->Step(1.0f / 60.0f);
    EXPECT_TRUE(follower->IsMoving());
    // The coefficient becomes 0 only once the gap is below the minimum, so the follower rests
    // slightly inside it, by no more than its last crawling step.
    EXPECT_LT(follower->GapToFollowed(), follower->_minFollowGap);
    EXPECT_GT(follower->GapToFollowed(), follower->_minFollowGap - 0.05f);
    // The leader leaves: the follower goes on.
    leader->PlaceAt(118.0f);
    // The leader now stands 18 past the target, so even at the mark the coefficient is 0.1 + 0.9 *
    // 8 / 10 = 0.82 and nothing holds the follower back.
    for (int i = 0; i < 60 * 60 && follower->IsMoving(); ++i) follower->Step(1.0f / 60.0f);
    EXPECT_FALSE(follower->IsMoving());
}

namespace {

// Places pool vehicles by hand for the blocking rule alone: no paths, no targets and no frames.
// Creation order matters, because the head-on tie-break favours the vehicle added first.
struct PoolWorld {
    PathWorld world;
    std::vector<PoolMover*> movers;
    // A vehicle at `at` facing yaw degrees (0 is +z).
    PoolMover* Add(platform::Vector3 at, float yaw) {
        auto* v = world.AddVehicle<PoolMover>("test/pool_vehicle")->GetComponent<PoolMover>();
        v->transform().SetPosition(at);
        v->transform().SetRotation(glm::angleAxis(glm::radians(yaw), platform::Vector3(0, 1, 0)));
        // Each test states which vehicles see each other, so whatever list creation left is
        // dropped.
        v->_sameTransports.clear();
        movers.push_back(v);
        return v;
    }
};

} // namespace

TEST(PathMovement, HeadOnReleaseDoesNotOverruleAnotherBlockInAnyOrder) {
    PoolWorld w;
    PoolMover* v = w.Add({0, 0, 0}, 0.0f);
    PoolMover* x = w.Add({0, 0, 3}, 0.0f);      // ahead, driving away: not head-on
    PoolMover* y = w.Add({0.5f, 0, 4}, 180.0f); // ahead, facing us, created later
    PoolMover* z = w.Add({0, 0, -3}, 0.0f);     // behind
    std::array<PoolMover*, 3> others = {x, y, z};
    // next_permutation visits all six orders only when it starts from the sorted one; here the
    // order is by address.
    std::sort(others.begin(), others.end());
    do {
        v->_sameTransports.assign(others.begin(), others.end());
        // The verdict must not depend on who is examined last: y alone would let v go, but x still
        // blocks it in every order.
        EXPECT_EQ(v->CloseVelocityCoeff(), 0.0f);
        EXPECT_FALSE(v->_isMovingAvailable);
    } while (std::next_permutation(others.begin(), others.end()));
    // Only the head-on one left: the older vehicle goes.
    v->_sameTransports = {y, z};
    // This also shows that z counts for nothing, since a vehicle behind never blocks.
    EXPECT_EQ(v->CloseVelocityCoeff(), 1.0f);
}

TEST(PathMovement, HeadOnTieBreakByCreationOrderUnlessTheOtherCannotGiveWay) {
    PoolWorld w;
    PoolMover* older = w.Add({0, 0, 0}, 0.0f);
    PoolMover* newer = w.Add({0, 0, 3}, 180.0f);
    older->_sameTransports = {newer};
    newer->_sameTransports = {older};
    EXPECT_EQ(older->CloseVelocityCoeff(), 1.0f);
    EXPECT_EQ(newer->CloseVelocityCoeff(), 0.0f);
    struct Case {
        bool busy, turning, immune;
    };
    // Each flag alone makes the newer vehicle unable to yield, so the older one loses the priority
    // it had just above and must wait.
    for (const Case& c :
         {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
        newer->_isBusy = c.busy;
        newer->_isTurningAround = c.turning;
        newer->_isImmune = c.immune;
        EXPECT_EQ(older->CloseVelocityCoeff(), 0.0f) << c.busy << c.turning << c.immune;
    }
    // The immune flag is left on from the last case on purpose; it is what the next expectation
    // relies on.
    newer->_isBusy = newer->_isTurningAround = false;
    // A vehicle in its first seconds of a leg always may move.
    EXPECT_EQ(newer->CloseVelocityCoeff(), 1.0f);
    // Coincident vehicles: the lower index counts as ahead, no NaN decides.
    newer->_isImmune = false;
    // At the same spot there is no direction from one to the other, so position cannot say who is
    // ahead.
    newer->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(older->CloseVelocityCoeff(), 1.0f);
    EXPECT_EQ(newer->CloseVelocityCoeff(), 0.0f);
}

TEST(PathMovement, PoolLegRunsForwardThenBackAndSceneTornDownMidLegLeavesNothingBehind) {
    PathWorld world(2.0);
    auto* poolObject = platform::GameObject::Create("PathPool", world.root->transform());
    // The path is placed under the pool object before the pool component is added, and the count
    // below confirms that the pool found it. Evenly spaced points make it a straight line of
    // length 6.
    world.AddPath("a", {{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}}, false,
                  &poolObject->transform());
    auto* pool = poolObject->AddComponent<BezierPathController>();
    ASSERT_EQ(pool->Pathes().size(), 1u);
    auto* vehicle = world.AddVehicle<PoolMover>("test/pool_vehicle_2");
    auto* mover = vehicle->GetComponent<PoolMover>();
    Pier* pier = world.AddPad("Pier", 0.0f);
    mover->SetTarget(pier);
    EXPECT_FALSE(mover->IsForwardDirection()) << "the first leg runs back from a random point";
    // The random start lies between half and nine tenths of the path, here 3 to 5.4.
    EXPECT_GE(mover->_distanceTravelled, 6.0f * 0.5f - 1e-3f);
    EXPECT_LE(mover->_distanceTravelled, 6.0f * 0.9f + 1e-3f);
    int legs = 0;
    mover->Move([&] { ++legs; });
    EXPECT_TRUE(mover->_isImmune);
    // Three seconds cover both the two-second leg and the two seconds of immunity. The engine
    // drives the vehicle here, with no call to Step.
    world.engine->RunFrames(60 * 3);
    EXPECT_EQ(legs, 1);
    EXPECT_FALSE(mover->_isImmune) << "immunity lasts 2 s";
    // The direction turns over on arrival, so the next SetTarget has to turn the vehicle round, as
    // the flag below shows.
    EXPECT_TRUE(mover->IsForwardDirection());
    mover->SetTarget(pier);
    EXPECT_TRUE(mover->_isTurningAround);
    mover->Move([&] { ++legs; });
    world.engine->RunFrames(60); // 1 s into the leg, immune
    EXPECT_TRUE(mover->_isImmune);
    // Destroys the passage halfway through the leg, with the arrival callback and the end of
    // immunity both still pending. The world's destructor only resets the engine, so it does not
    // touch this root again.
    platform::GameObject::Destroy(world.root);
    // Long enough for both pending events to have come due, had either survived.
    world.engine->RunFrames(60 * 3);
    EXPECT_EQ(legs, 1) << "nothing of the torn-down vehicle runs";
}

#include "transport/TransportSingleBezierMovementController.h"

namespace {

using Single = TransportSingleBezierMovementController;

// Gives each pier a path of its own and steps vehicles by hand, so blocking between two lanes can
// be set up exactly.
struct SingleWorld {
    PathWorld world{2.0};
    // A pier carrying its own path from `from` to `to`.
    Pier* Lane(const std::string& name, platform::Vector3 from, platform::Vector3 to) {
        Pier* pier = world.AddPad(name, 0.0f);
        auto* path = pier->gameObject().AddComponent<BezierPathComponent>();
        // Control points at the thirds make the curve straight and evenly paced: from z = 0 to 30
        // they lie at 10 and 20, and the length is 30.
        const platform::Vector3 d = (to - from) / 3.0f;
        EXPECT_TRUE(
            path->_path.Build(std::vector<platform::Vector3>{from, from + d, to - d, to}, false)
                .ok());
        return pier;
    }
    // Runs both legs; true when both arrived. As in the trip cycle, an arrived vehicle is sent
    // on at once (it goes back to its path's start), so it does not stand in the other's way.
    bool RunBoth(Single* a, Pier* pierA, Single* b, Pier* pierB, int* arrivalsA, int* arrivalsB) {
        // The callback sets a new target but does not call Move, so the vehicle goes back to its
        // start and waits there, and its count stays at 1.
        a->Move([=] {
            ++*arrivalsA;
            a->SetTarget(pierA);
        });
        b->Move([=] {
            ++*arrivalsB;
            b->SetTarget(pierB);
        });
        // Allows 30 s for legs of 2 s, so two vehicles that block each other for good end the loop
        // and return false.
        for (int i = 0; i < 60 * 30 && (*arrivalsA == 0 || *arrivalsB == 0); ++i) {
            a->Step(1.0f / 60.0f);
            b->Step(1.0f / 60.0f);
            EXPECT_TRUE(std::isfinite(a->_distanceTravelled) &&
                        std::isfinite(b->_distanceTravelled));
        }
        // Exactly one arrival each: a second one is as much a failure as none.
        return *arrivalsA == 1 && *arrivalsB == 1;
    }
};

} // namespace

TEST(PathMovement, SinglePathStartsBetweenFiveAndLMinusFive) {
    SingleWorld w;
    Pier* lane = w.Lane("Lane", {0, 0, 0}, {0, 0, 30});
    // The start is random, so it is sampled 20 times; with a lane of 30 the range is 5 to 25. The
    // world's fixed seed makes the run repeatable.
    for (int i = 0; i < 20; ++i) {
        auto* v = w.world.AddVehicle<Single>("test/single_start")->GetComponent<Single>();
        v->SetTarget(lane);
        EXPECT_GE(v->_distanceTravelled, 5.0f);
        EXPECT_LE(v->_distanceTravelled, 25.0f);
    }
}

TEST(PathMovement, SinglePathHeadOnAndCoincidentVehiclesBothFinish) {
    {
        SCOPED_TRACE("head-on");
        SingleWorld w;
        Pier* north = w.Lane("North", {0, 0, 0}, {0, 0, 40});
        Pier* south = w.Lane("South", {0.5f, 0, 40}, {0.5f, 0, 0});
        auto* a = w.world.AddVehicle<Single>("test/single_a")->GetComponent<Single>();
        auto* b = w.world.AddVehicle<Single>("test/single_a")->GetComponent<Single>();
        a->SetTarget(north);
        b->SetTarget(south);
        // Put them nose to nose mid-way.
        a->_distanceTravelled = 18.0f;
        // The south lane runs from z = 40 down, so 19 along it is z = 21 while the other vehicle
        // is at z = 18: 3 apart and facing each other.
        b->_distanceTravelled = 19.0f;
        a->Step(0.0f);
        int arrivalsA = 0, arrivalsB = 0;
        EXPECT_TRUE(w.RunBoth(a, north, b, south, &arrivalsA, &arrivalsB))
            << arrivalsA << " " << arrivalsB;
    }
    {
        SCOPED_TRACE("coincident");
        SingleWorld w;
        Pier* lane = w.Lane("Lane", {0, 0, 0}, {0, 0, 40});
        auto* a = w.world.AddVehicle<Single>("test/single_b")->GetComponent<Single>();
        auto* b = w.world.AddVehicle<Single>("test/single_b")->GetComponent<Single>();
        a->SetTarget(lane);
        b->SetTarget(lane);
        // SetTarget gave each a random start, so distance and position are both overwritten to
        // make the two coincide before the rule is asked.
        a->_distanceTravelled = b->_distanceTravelled = 10.0f;
        a->transform().SetPosition({0, 0, 10});
        b->transform().SetPosition({0, 0, 10});
        EXPECT_EQ(a->CloseVelocityCoeff(), 1.0f) << "the older one counts as ahead and goes";
        EXPECT_EQ(b->CloseVelocityCoeff(), 0.0f);
        int arrivalsA = 0, arrivalsB = 0;
        EXPECT_TRUE(w.RunBoth(a, lane, b, lane, &arrivalsA, &arrivalsB))
            << arrivalsA << " " << arrivalsB;
    }
}

#include "points/props/FutureTownPier.h"
#include "points/props/FutureTownPiersController.h"
#include "points/props/TrainPathComponent.h"
#include "transport/TrainMovementController.h"
#include "transport/TransportBezierMovementFutureCarController.h"

TEST(PathMovement, FutureCarsStartFortyPercentApartAndLandAtTheirLanesEnd) {
    PathWorld world(3.0);
    auto* town = platform::GameObject::Create("Town", world.root->transform());
    // The town stays inactive while its piers and lists are filled, so activation finds them
    // complete.
    town->SetActive(false);
    auto* registry = town->AddComponent<FutureTownPiersController>();
    for (int i = 0; i < 4; ++i) {
        auto* o = platform::GameObject::Create("TownPier", town->transform());
        // Three parallel lanes per pier, each straight and 10 long; they are added before the pier
        // component that uses them.
        for (int lane = 0; lane < 3; ++lane)
            world.AddPath("lane", {{0, 0, 0}, {0, 0, 3}, {0, 0, 7}, {0, 0, 10}}, false,
                          &o->transform());
        auto* pier = o->AddComponent<FutureTownPier>();
        (i < 2 ? registry->_recievePiers : registry->_releasePiers).push_back(pier);
    }
    // Moves one pier across, leaving three receiving and one releasing.
    registry->_recievePiers.push_back(registry->_releasePiers.back());
    registry->_releasePiers.pop_back();
    auto* target = platform::GameObject::Create("Target", town->transform())->AddComponent<Pier>();
    town->SetActive(true);
    using Car = TransportBezierMovementFutureCarController;
    std::vector<Car*> cars;
    for (int i = 0; i < 3; ++i) {
        auto* car = world.AddVehicle<Car>("test/future_car")->GetComponent<Car>();
        car->SetTarget(target);
        cars.push_back(car);
    }
    const float L = 10.0f;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        EXPECT_FALSE(cars[i]->IsForwardDirection());
        // Cars start from the far end, 0.4 * 10 = 4 apart: at 10, 6 and 2.
        EXPECT_NEAR(cars[i]->_distanceTravelled, L - static_cast<float>(i) * 0.4f * L, 1e-3f) << i;
        EXPECT_GE(cars[i]->CurrentMoveTime(), 0.0f);
        EXPECT_LE(cars[i]->CurrentMoveTime(), 3.0f);
    }
    int arrivals = 0;
    // Only the first car is moved; it runs backwards from 10, so its leg ends at 0.
    cars[0]->Move([&] { ++arrivals; });
    for (int i = 0; i < 60 * 5 && arrivals == 0; ++i) cars[0]->Step(1.0f / 60.0f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(cars[0]->_distanceTravelled, 0.0f, 1e-4f);
    EXPECT_EQ(cars[0]->CurrentMovementState(), Car::MovementState::Stay);
    EXPECT_TRUE(cars[0]->IsForwardDirection()) << "the next leg flies out";
}

TEST(PathMovement, TrainRunsStopToStopAndLetsTheNextGoOnce) {
    PathWorld world(2.0);
    auto* pathObject = platform::GameObject::Create("Rails", world.root->transform());
    auto* rails = pathObject->AddComponent<TrainPathComponent>();
    ASSERT_TRUE(
        rails->_path
            .Build(std::vector<platform::Vector3>{{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}},
                   false)
            .ok());
    rails->_targetDistancies = {5.0f, 20.0f};
    auto* train = world.AddVehicle<TrainMovementController>("test/train")
                      ->GetComponent<TrainMovementController>();
    int others = 0;
    train->OnOtherCanMove.Add(&others, "t", [&others] { ++others; });
    train->InitializeWithPath(rails);
    // Pairs each stop with the state expected after arriving there, which already belongs to the
    // following leg. The rails are 30 long, so the stops are 5, 20 and the end at 30.
    const std::vector<std::pair<float, TrainMovementController::TrainMovementState>> legs = {
        {5.0f, TrainMovementController::TrainMovementState::Move},
        {20.0f, TrainMovementController::TrainMovementState::Disappear},
        {rails->Path().Length(), TrainMovementController::TrainMovementState::Appear}};
    for (const auto& [stop, next] : legs) {
        int arrived = 0;
        train->Move([&] { ++arrived; });
        // Every leg gets its own Move and up to 5 s for a two-second run; the next one starts from
        // where this one stopped.
        for (int i = 0; i < 60 * 5 && arrived == 0; ++i) train->Step(1.0f / 60.0f);
        EXPECT_EQ(arrived, 1);
        EXPECT_NEAR(train->_distanceTravelled, stop, 1e-3f);
        EXPECT_EQ(train->CurrentState(), next);
    }
    EXPECT_EQ(others, 1) << "only the full run lets the next train start";
}
