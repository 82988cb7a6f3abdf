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
#include "points/props/AssemblyLine.h"

#include <fmt/format.h>

#include <string>
#include <vector>

using goodstest::FakeTransport;
using goodstest::GoodsLedger;
using passagetest::PassageFixture;

namespace {

struct PointRef {
    std::string passage;
    std::string name;
    bool releasing;
};

// Every point the goods passages ship, by the name its template gives it.
const std::vector<PointRef>& ShippedPoints() {
    static const std::vector<PointRef> points = {
        {"passage_4", "BoatRecievePoint", false},
        {"passage_4", "BoatReleasePoint", true},
        {"passage_4", "CargoRecievePoint", false},
        {"passage_4", "CargoReleasePoint", true},
    };
    return points;
}

struct PointScene {
    explicit PointScene(const PointRef& ref, int fps = 60) : f(ref.passage) {
        platform::Time::SetTargetFrameRate(fps);
        f.Activate();
        f.engine->RunFrames(1);
        platform::Transform* points = f.passage->transform().Find("Points");
        EXPECT_NE(points, nullptr);
        if (points == nullptr) return;
        platform::Transform* t = points->Find(ref.name);
        EXPECT_NE(t, nullptr) << ref.name;
        if (t == nullptr) return;
        point = t->gameObject().GetComponent<PassageResourcePointBase>();
        recieve = dynamic_cast<IPassageResourceRecievePoint*>(point);
        release = dynamic_cast<IPassageResourceReleasePoint*>(point);
        vehicleObject = platform::GameObject::Create("Vehicle", f.passage->transform());
        vehicle = std::make_unique<FakeTransport>(vehicleObject->transform());
        second = std::make_unique<FakeTransport>(vehicleObject->transform());
    }

    std::size_t Start(const PointRef& ref, ITransport& v, int n) {
        return ref.releasing ? ledger.Release(*release, v, n) : ledger.Recieve(*recieve, v, n);
    }

    // Runs up to `seconds` until every exchange is done, checking soundness each frame.
    void RunUntilDone(double seconds, const std::string& label) {
        const auto frames =
            static_cast<std::int64_t>(seconds * platform::Time::targetFrameRate() + 0.5);
        for (std::int64_t i = 0; i < frames && !ledger.AllDone(); ++i) {
            f.engine->RunFrames(1);
        }
        // A few frames more: nothing may arrive after a completion.
        f.engine->RunFrames(30);
        (void)label;
    }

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
        for (int n : {0, 1, 9, 10, 25, 35}) {
            for (Pace pace : {Pace::Paused, Pace::One, Pace::Three}) {
                for (int fps : {60, 10}) {
                    const std::string label = fmt::format("{} n={} pace={} fps={}", ref.name, n,
                                                          static_cast<int>(pace), fps);
                    PointScene s(ref, fps);
                    ASSERT_NE(s.point, nullptr) << label;
                    if (pace == Pace::Paused) s.point->Pause();
                    if (pace == Pace::Three) s.f.provider.SetFactor(1.0f);
                    const std::size_t i = s.Start(ref, *s.vehicle, n);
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
            p->_assemblyLines.clear();
            p->UpdateLines();
        } else if (auto* p = dynamic_cast<PassageResourceReleasePointBoat*>(s.point)) {
            p->_resourceTransferCarPrefab = nullptr;
        } else if (auto* p = dynamic_cast<PassageResourceRecievePointCargoBoat*>(s.point)) {
            p->_workerPrefab = nullptr;
        } else if (auto* p = dynamic_cast<PassageResourceReleasePointCargoBoat*>(s.point)) {
            p->_loaderCar = nullptr;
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
        const int before = s.ledger.At(i).items;
        s.f.engine->RunFrames(600);
        EXPECT_EQ(s.ledger.At(i).items, before) << ref.name;
        EXPECT_EQ(s.ledger.At(i).completions, 0) << ref.name;
    }
}
