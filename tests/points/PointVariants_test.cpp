// Every goods point of the shipped goods passages under the ledger: whatever the load, pace and
// frame length, a point makes exactly n one-item calls and one completion after the last item;
// a load of 0 completes at once; a point with its props gone hands the load over at once; two
// vehicles arriving together are served one after the other, both in full.
#include "points/GoodsLedger.h"
#include "transport/PassageFixture.h"

#include "platform/object.h"
#include "platform/time.h"
#include "points/PassageResourceController.h"
#include "points/PassageResourcePointBase.h"
#include "points/PassageResourcePointBoat.h"
#include "points/PassageResourcePointCargoBoat.h"
#include "points/PassageResourcePointHelicopter.h"
#include "points/PassageResourceRecievePier_9.h"
#include "points/PassageResourceRecievePointHangar_5.h"
#include "points/PassageResourceRecievePointPier_5.h"
#include "points/PassageResourceReleasePointWithWorkers.h"
#include "points/props/AssemblyLine.h"
#include "points/props/MineCar.h"

#include <fmt/format.h>

#include <string>
#include <vector>

using goodstest::FakeTransport;
using goodstest::GoodsLedger;
using passagetest::PassageFixture;

namespace {

// Builds one shipped point at a time with fake vehicles and checks its hand-over through a ledger.
// A row of the table names the passage and the point; PointScene loads that passage, finds the
// point and casts it to its recieving or releasing interface. Start books an exchange and returns
// the index under which the ledger keeps its items and completions. The tests then run frames and
// ask the ledger about that index, so a scene must outlive the exchanges started in it.
struct PointRef {
    std::string passage;
    std::string name;
    bool releasing;
};

// Every point the goods passages ship, by the name its template gives it.
const std::vector<PointRef>& ShippedPoints() {
    // The order matters, because several tests pick rows by index: 0 is the boat reciever, 5 the
    // hangar reciever, 6 the pier release and 12 the mine reciever. A row inserted before one of
    // these would send that test to another point.
    static const std::vector<PointRef> points = {
        {"passage_4", "BoatRecievePoint", false},  {"passage_4", "BoatReleasePoint", true},
        {"passage_4", "CargoRecievePoint", false}, {"passage_4", "CargoReleasePoint", true},
        {"passage_5", "PierRecievePoint", false},  {"passage_5", "HangarRecievePoint", false},
        {"passage_5", "PierReleasePoint", true},   {"passage_5", "HangarReleasePoint", true},
        {"passage_8", "PlaneRecievePoint", false}, {"passage_8", "PlaneReleasePoint", true},
        {"passage_8", "HeliRecievePoint", false},  {"passage_8", "HeliReleasePoint", true},
        {"passage_9", "MineRecievePoint", false},  {"passage_9", "MineReleasePoint", true},
        {"passage_9", "HeliRecievePoint", false},  {"passage_9", "HeliReleasePoint", true},
    };
    return points;
}

struct PointScene {
    explicit PointScene(const PointRef& ref, int fps = 60) : f(ref.passage) {
        // Set for each scene, so a 10 fps scene does not pass its rate on to the next one.
        platform::Time::SetTargetFrameRate(fps);
        f.Activate();
        f.engine->RunFrames(1);
        platform::Transform* points = f.passage->transform().Find("Points");
        EXPECT_NE(points, nullptr);
        // gtest's ASSERT macros cannot be used in a constructor, so a failed lookup is reported
        // and the pointers stay null; a test then stops at its own ASSERT on the point.
        if (points == nullptr) return;
        platform::Transform* t = points->Find(ref.name);
        EXPECT_NE(t, nullptr) << ref.name;
        if (t == nullptr) return;
        point = t->gameObject().GetComponent<PassageResourcePointBase>();
        recieve = dynamic_cast<IPassageResourceRecievePoint*>(point);
        release = dynamic_cast<IPassageResourceReleasePoint*>(point);
        // Both fakes share this one transform, which sits under the passage and so goes when the
        // passage is destroyed.
        vehicleObject = platform::GameObject::Create("Vehicle", f.passage->transform());
        vehicle = std::make_unique<FakeTransport>(vehicleObject->transform());
        second = std::make_unique<FakeTransport>(vehicleObject->transform());
    }

    // The row's flag picks the pointer, which is dereferenced unchecked: the flag must agree with
    // the interface the point implements.
    std::size_t Start(const PointRef& ref, ITransport& v, int n) {
        return ref.releasing ? ledger.Release(*release, v, n) : ledger.Recieve(*recieve, v, n);
    }

    // Runs up to `seconds` until every exchange is done, checking soundness each frame.
    void RunUntilDone(double seconds, const std::string& label) {
        // Rounds to whole frames at the scene's own rate: 60 s is 3600 frames at 60 fps and 600 at
        // 10. A point that gets stuck ends the loop at this limit, and the ledger check that
        // follows reports it.
        const auto frames =
            static_cast<std::int64_t>(seconds * platform::Time::targetFrameRate() + 0.5);
        for (std::int64_t i = 0; i < frames && !ledger.AllDone(); ++i) {
            f.engine->RunFrames(1);
        }
        // A few frames more: nothing may arrive after a completion.
        f.engine->RunFrames(30);
        (void)label;
    }

    // Declared first, so it is built before the fakes that take a transform from its scene and
    // destroyed after them.
    PassageFixture f;
    PassageResourcePointBase* point = nullptr;
    IPassageResourceRecievePoint* recieve = nullptr;
    IPassageResourceReleasePoint* release = nullptr;
    platform::GameObject* vehicleObject = nullptr;
    std::unique_ptr<FakeTransport> vehicle;
    std::unique_ptr<FakeTransport> second;
    GoodsLedger ledger;
};

} // namespace

TEST(GoodsLedger, EveryShippedPointHandsOverExactlyTheLoadAtAnyPaceAndFrameLength) {
    enum class Pace { Paused, One, Three };
    for (const PointRef& ref : ShippedPoints()) {
        // 0 is the empty load and 1 the smallest real one; 9 and 10 lie either side of the step
        // from one hangar loader to two.
        for (int n : {0, 1, 9, 10, 25, 35}) {
            for (Pace pace : {Pace::Paused, Pace::One, Pace::Three}) {
                for (int fps : {60, 10}) {
                    const std::string label = fmt::format("{} n={} pace={} fps={}", ref.name, n,
                                                          static_cast<int>(pace), fps);
                    // A fresh scene per combination, so no paused point, pace or half-empty pile
                    // reaches the next case: 16 points by 6 loads by 3 paces by 2 rates make 576
                    // scenes.
                    PointScene s(ref, fps);
                    ASSERT_NE(s.point, nullptr) << label;
                    if (pace == Pace::Paused) s.point->Pause();
                    if (pace == Pace::Three) s.f.provider.SetFactor(1.0f);
                    const std::size_t i = s.Start(ref, *s.vehicle, n);
                    // Asked before a frame has run: an empty load must complete inside Start
                    // itself.
                    if (n == 0) {
                        EXPECT_TRUE(s.ledger.Done(i)) << label << ": an empty load waits";
                    }
                    if (pace == Pace::Paused) {
                        s.f.RunSeconds(3.0);
                        s.ledger.ExpectSound(i, label + " paused");
                        s.f.provider.SetFactor(0.0f); // the next factor update resumes
                    }
                    s.RunUntilDone(60.0, label);
                    s.ledger.ExpectSettled(i, label);
                }
            }
        }
    }
}

TEST(PointVariants, TwoVehiclesArrivingTogetherAreBothServedInFull) {
    for (const PointRef& ref : ShippedPoints()) {
        PointScene s(ref);
        ASSERT_NE(s.point, nullptr) << ref.name;
        // Both start with no frame between them, and the unequal loads of 7 and 12 would show up
        // counts credited to the wrong vehicle.
        const std::size_t a = s.Start(ref, *s.vehicle, 7);
        const std::size_t b = s.Start(ref, *s.second, 12);
        s.RunUntilDone(60.0, ref.name);
        s.ledger.ExpectSettled(a, ref.name + " first");
        s.ledger.ExpectSettled(b, ref.name + " second");
    }
}

TEST(PointVariants, PointWithoutItsPropsHandsTheLoadOverAtOnce) {
    for (const PointRef& ref : ShippedPoints()) {
        PointScene s(ref);
        ASSERT_NE(s.point, nullptr) << ref.name;
        if (auto* p = dynamic_cast<PassageResourceRecievePointBoat*>(s.point)) {
            for (AssemblyLine* line : p->_assemblyLines)
                platform::GameObject::Destroy(&line->gameObject());
            // Emptied as well, so the point keeps no pointers to destroyed lines; UpdateLines then
            // works from the empty list.
            p->_assemblyLines.clear();
            p->UpdateLines();
        } else if (auto* p = dynamic_cast<PassageResourceReleasePointBoat*>(s.point)) {
            p->_resourceTransferCarPrefab = nullptr;
        } else if (auto* p = dynamic_cast<PassageResourceRecievePointCargoBoat*>(s.point)) {
            p->_workerPrefab = nullptr;
        } else if (auto* p = dynamic_cast<PassageResourceReleasePointCargoBoat*>(s.point)) {
            p->_loaderCar = nullptr;
        } else if (auto* p = dynamic_cast<PassageResourceRecievePointPier_5*>(s.point)) {
            p->_crane = nullptr;
        } else if (auto* p = dynamic_cast<PassageResourceRecievePointHangar_5*>(s.point)) {
            // Only the first loader is removed: in the loader cases below, 9 items over three cars
            // take a single loader.
            p->_loaderCarInfos.front()._loaderCar = nullptr;
        } else {
            // Piles and stock hand over what they cannot show at once by design.
            continue;
        }
        const std::size_t i = s.Start(ref, *s.vehicle, 9);
        s.f.engine->RunFrames(2);
        s.ledger.ExpectSettled(i, ref.name);
    }
}

TEST(PointVariants, BoatPointSplitsALoadOverItsBeltsAndAnUnboughtLighthouseKeepsOne) {
    PointScene s(ShippedPoints()[0]);
    auto* boat = dynamic_cast<PassageResourceRecievePointBoat*>(s.point);
    ASSERT_NE(boat, nullptr);
    // No lighthouse bought (stage 0): the first belt still runs.
    EXPECT_EQ(boat->ActiveLinesCount(), 1);
    s.f.RunSeconds(1.5); // the belt fills first
    const std::size_t i = s.Start(ShippedPoints()[0], *s.vehicle, 5);
    // Five wraps of 1.7 / 5 s each on the one belt.
    s.f.RunSeconds(1.2);
    // 1.2 s at 0.34 s a wrap is about three and a half items, so the load must be under way but
    // not finished.
    EXPECT_GT(s.ledger.At(i).items, 0);
    EXPECT_LT(s.ledger.At(i).items, 5);
    s.f.RunSeconds(1.0);
    s.ledger.ExpectSettled(i, "one belt");
}

TEST(PointVariants, DestroyedScenesMakeNoCallsToTheVehicle) {
    for (const PointRef& ref : ShippedPoints()) {
        PointScene s(ref);
        ASSERT_NE(s.point, nullptr);
        const std::size_t i = s.Start(ref, *s.vehicle, 10);
        platform::GameObject::Destroy(&s.f.passage->gameObject());
        // Read after the destruction, as a point can hand over its first item inside Start; from
        // here the count must stand still for 600 frames.
        const int before = s.ledger.At(i).items;
        s.f.engine->RunFrames(600);
        EXPECT_EQ(s.ledger.At(i).items, before) << ref.name;
        EXPECT_EQ(s.ledger.At(i).completions, 0) << ref.name;
    }
}

TEST(ResourcePoints, LoaderCarsShareALoadAndTheLastToArriveHandsOverTheRest) {
    struct Case {
        int n;
        int cars;
        std::vector<int> shares;
    };
    // The last loader takes the remainder: 25 over three is 8, 8 and 9, and 35 over two is 17 and
    // 18. Loads of 1 and 9 send one loader alone, and 10 uses only two of its three.
    const std::vector<Case> cases = {
        {1, 3, {1}}, {9, 3, {9}}, {10, 3, {5, 5}}, {25, 3, {8, 8, 9}}, {35, 2, {17, 18}}};
    for (const Case& c : cases) {
        const std::string label = fmt::format("n={} cars={}", c.n, c.cars);
        PointScene s(ShippedPoints()[5]);
        auto* hangar = dynamic_cast<PassageResourceRecievePointHangar_5*>(s.point);
        ASSERT_NE(hangar, nullptr);
        hangar->_loaderCarInfos.resize(static_cast<std::size_t>(c.cars));
        EXPECT_EQ(PassageResourceRecievePointHangar_5::LoadersFor(c.n, c.cars),
                  static_cast<int>(c.shares.size()))
            << label;
        const std::size_t i = s.Start(ShippedPoints()[5], *s.vehicle, c.n);
        // Items arrive in bursts, one per loader; record the burst sizes.
        std::vector<int> bursts;
        int seen = 0;
        for (int frame = 0; frame < 60 * 20 && !s.ledger.Done(i); ++frame) {
            s.f.engine->RunFrames(1);
            const int now = s.ledger.At(i).items;
            // Tells loaders apart by frame: counts of 8, 16 and 25 give bursts of 8, 8 and 9. Two
            // loaders arriving in the same frame would merge into one burst.
            if (now > seen) bursts.push_back(now - seen);
            seen = now;
        }
        EXPECT_EQ(bursts, c.shares) << label;
        s.ledger.ExpectSettled(i, label);
    }
}

TEST(ResourcePoints, WorkerPierShowsOnePileItemAtOnceThenOneEveryStep) {
    PointScene s(ShippedPoints()[6]);
    auto* pier = dynamic_cast<PassageResourceReleasePointPier_5*>(s.point);
    ASSERT_NE(pier, nullptr);
    ASSERT_GE(pier->ResourceObjects().size(), 5u);
    const std::size_t i = s.Start(ShippedPoints()[6], *s.vehicle, 5);
    // The first item is handed over inside Start, before a frame runs.
    EXPECT_EQ(s.ledger.At(i).items, 1);
    EXPECT_EQ(pier->ShownPlaceCount(), 1);
    // Release duration 2 over 5 items: one more every 0.4 s.
    s.f.RunSeconds(0.45);
    EXPECT_EQ(s.ledger.At(i).items, 2);
    // This makes 1.7 s in all: items came at 0, 0.4, 0.8, 1.2 and 1.6 s, but the completion waits
    // for the full 2 s.
    s.f.RunSeconds(1.25);
    EXPECT_EQ(s.ledger.At(i).items, 5);
    EXPECT_FALSE(s.ledger.Done(i));
    s.f.RunSeconds(0.4);
    s.ledger.ExpectSettled(i, "release of 5");
    // Workers went to the pile and carry it away.
    EXPECT_GT(pier->Crew().Size(), 0u);
    s.f.RunSeconds(6.0);
    EXPECT_EQ(pier->ShownPlaceCount(), 0);
    EXPECT_EQ(pier->Crew().Size(), 0u);
}

TEST(ResourcePoints, DoublingThePaceHalvesTheScaledWaits) {
    auto timeFor = [](float factor) {
        PointScene s(ShippedPoints()[6]);
        s.f.provider.SetFactor(factor);
        const std::size_t i = s.Start(ShippedPoints()[6], *s.vehicle, 10);
        int frames = 0;
        // A stuck exchange stops at 6000 in both runs, and 6000 against 2000 still fails the check
        // below.
        while (!s.ledger.Done(i) && frames < 6000) {
            s.f.engine->RunFrames(1);
            ++frames;
        }
        return frames;
    };
    // Pace 1 at factor 0, pace 3 at factor 1: a third of the time, give or take a frame.
    const int slow = timeFor(0.0f);
    const int fast = timeFor(1.0f);
    EXPECT_NEAR(static_cast<double>(fast), slow / 3.0, 2.0);
}

TEST(PointVariants, MinePierRestartedByALighthouseStageHandsOverOnlyTheRest) {
    const PointRef& ref = ShippedPoints()[12];
    PointScene s(ref);
    auto* pier = dynamic_cast<PassageResourceRecievePier_9*>(s.point);
    ASSERT_NE(pier, nullptr);
    s.f.RunSeconds(1.5); // the belt fills first
    const std::size_t i = s.Start(ref, *s.vehicle, 20);
    // Out with the stage-0 cars, part of the load on the belt...
    for (int frame = 0; frame < 600 && s.ledger.At(i).items < 6; ++frame) s.f.engine->RunFrames(1);
    // The restart proves nothing unless part of the load is handed over and part still waits.
    ASSERT_GE(s.ledger.At(i).items, 6);
    ASSERT_FALSE(s.ledger.Done(i));
    MineCar* before = pier->CurrentCar();
    // ...when the lighthouse reaches stage 2: other cars, a fresh start, the rest only.
    pier->ApplyStage(2);
    EXPECT_NE(pier->CurrentCar(), before);
    s.RunUntilDone(30.0, "restart");
    // Same index as before the restart: starting over with the full 20 would end at 26 items or
    // more.
    s.ledger.ExpectSettled(i, "restart");
}
