// The goods receiver against scripted goods points on passage_1's scene: every item taken is
// either on board or delivered, every delivered item is priced once, and a capacity change
// never resizes the load already under way.
#include "transport/PassageFixture.h"

#include "points/PassageResourceController.h"
#include "transport/TransportBody.h"
#include "transport/TransportDurationsComponent.h"
#include "transport/TransportRecieveMoneyController.h"
#include "transport/TransportResourceRecieverController.h"
#include "transport/TransportResourcesComponent.h"
#include "transport/TransportResourcesPlaceController.h"

#include <cmath>
#include <string>

using passagetest::PassageFixture;

namespace {

// Hands over items only when the test says so, and counts every item it passed either way.
struct ScriptedPoints : IPassageResourceRecievePoint, IPassageResourceReleasePoint {
    ResourcePointType GetResourcePointType() const override { return ResourcePointType::Pier; }

    // Minus one means Prepare has not been called, which keeps that apart from a request for zero
    // items.
    int prepared = -1;
    int asked = 0;
    // Taken and delivered add up over all trips, while asked and left describe the latest
    // exchange. The conservation check relies on these running totals.
    int taken = 0;
    int delivered = 0;
    int left = 0;
    TransportCallback onItem;
    TransportCallback onComplete;
    bool releasing = false;

    void Prepare(ITransport&, int count) override { prepared = count; }
    void Recieve(ITransport&, int count, TransportCallback item, TransportCallback done) override {
        Start(count, std::move(item), std::move(done), false);
    }
    void Release(ITransport&, int count, TransportCallback item, TransportCallback done) override {
        Start(count, std::move(item), std::move(done), true);
    }
    // Shared by both directions. It replaces the stored exchange and moves nothing itself, so
    // items pass when the test calls Step. An exchange of zero items completes on the first Step.
    void Start(int count, TransportCallback item, TransportCallback done, bool release) {
        asked = count;
        left = count;
        onItem = std::move(item);
        onComplete = std::move(done);
        releasing = release;
    }
    // Passes up to `n` items of the running exchange; completes it when none is left.
    void Step(int n) {
        // Stops at whichever runs out first. With three items left, Step(1) passes one, and a
        // following Step(1000) passes the other two and completes.
        for (; n > 0 && left > 0; --n, --left) {
            (releasing ? delivered : taken) += 1;
            // The running total is raised before the callback, while left still includes the item
            // being passed.
            onItem();
        }
        if (left == 0 && onComplete) {
            // The callback is moved out and the member cleared before the call, because the
            // callback may start the next exchange. Clearing afterwards would wipe that exchange's
            // completion. It also keeps a further Step from completing twice.
            TransportCallback done = std::move(onComplete);
            onComplete = nullptr;
            done();
        }
    }
};

// A goods vehicle put together by hand on the fixture's passage. The vehicle component itself is
// not initialised here, so no trip cycle runs and the tests call Request, Recieve and Release in
// the order they want.
struct GoodsVehicle {
    PassageFixture f;
    ScriptedPoints points;
    TransportResourcesComponent* vehicle = nullptr;
    TransportResourceRecieverController* reciever = nullptr;
    TransportResourcesPlaceController* cargo = nullptr;

    explicit GoodsVehicle(int pieces) {
        f.Activate();
        auto* pointsController = f.passage->gameObject().AddComponent<PassageResourceController>();
        // The same object stands at both ends, so one set of counters covers loading and
        // unloading.
        pointsController->_recieveResourcePointControllers.push_back(&points);
        pointsController->_releaseResourcePointControllers.push_back(&points);
        auto* root = platform::GameObject::Create("goods", f.passage->transform());
        auto* body = platform::GameObject::Create("Body", root->transform());
        cargo = body->AddComponent<TransportResourcesPlaceController>();
        // These are the visible cargo pieces. Their number is independent of the capacity, which
        // comes from the fixture's capacity record.
        for (int i = 0; i < pieces; ++i) {
            cargo->_resources.push_back(
                platform::GameObject::Create("Cargo" + std::to_string(i), body->transform()));
        }
        vehicle = root->AddComponent<TransportResourcesComponent>();
        reciever = root->AddComponent<TransportResourceRecieverController>();
        auto* money = root->AddComponent<TransportRecieveMoneyController>();
        // Initialised after the points, the body with its cargo and the vehicle are all in place.
        reciever->Initialize();
        money->Initialize();
    }

    // items taken = on board + delivered, the cargo count agrees, each delivery priced once.
    void ExpectConservation(const std::string& when) const {
        // For example, three items taken and one delivered must leave two on board. The total
        // spans trips, so an item lost in the first trip would still show in the third.
        EXPECT_EQ(points.taken, reciever->LoadedCount() + points.delivered) << when;
        EXPECT_EQ(cargo->CurrentCount(), reciever->LoadedCount()) << when;
        EXPECT_EQ(static_cast<int>(f.ledger.items.size()), points.delivered) << when;
    }
};

} // namespace

TEST(TripCycle, GoodsLoadIsConservedAndEveryDeliveryPricedOnce) {
    GoodsVehicle g(4);
    const int capacity = g.reciever->Capacity();
    // A capacity of zero would leave the loading and unloading loops with nothing to check.
    ASSERT_GT(capacity, 0);
    std::vector<bool> lastFlags;
    // The vector's address doubles as the owner key under which the handler is removed at the end
    // of the test.
    g.reciever->OnItemReleased.Add(&lastFlags, "flags",
                                   [&lastFlags](bool last) { lastFlags.push_back(last); });
    int recieved = 0, released = 0;
    for (int trip = 0; trip < 3; ++trip) {
        const std::string label = "trip " + std::to_string(trip);
        g.reciever->Request();
        EXPECT_EQ(g.points.prepared, capacity) << label;
        g.reciever->Recieve([&recieved] { ++recieved; });
        EXPECT_EQ(g.points.asked, capacity) << label;
        // One item per step, so the books are checked in the middle of a load and not just at its
        // end.
        while (g.points.left > 0) {
            g.points.Step(1);
            g.ExpectConservation(label + " loading");
        }
        EXPECT_EQ(g.cargo->CurrentCount(), capacity) << label;
        // Drops the flags of the trip before, so the count below covers this unloading alone.
        lastFlags.clear();
        g.reciever->Release([&released] { ++released; });
        EXPECT_EQ(g.points.asked, capacity) << label << ": releases what is on board";
        while (g.points.left > 0) {
            g.points.Step(1);
            g.ExpectConservation(label + " unloading");
        }
        // One flag per item, true on the final one: a load of three gives false, false, true. The
        // income side uses that flag to close its label.
        ASSERT_EQ(static_cast<int>(lastFlags.size()), capacity) << label;
        for (std::size_t i = 0; i < lastFlags.size(); ++i)
            EXPECT_EQ(lastFlags[i], i + 1 == lastFlags.size()) << label;
    }
    EXPECT_EQ(recieved, 3);
    EXPECT_EQ(released, 3);
    g.f.engine->RunFrames(120); // labels credit what was priced
    EXPECT_DOUBLE_EQ(g.f.ledger.credited, g.f.ledger.priced);
    // The vector is declared after the vehicle and so is destroyed first; the handler must go
    // before then, as it writes into the vector.
    g.reciever->OnItemReleased.Remove(&lastFlags, "flags");
}

TEST(TripCycle, GoodsCapacityChangeKeepsTheRunningLoad) {
    enum class When { BeforeRequest, MidLoad, MidRelease };
    for (When when : {When::BeforeRequest, When::MidLoad, When::MidRelease}) {
        const std::string label = "when " + std::to_string(static_cast<int>(when));
        GoodsVehicle g(3);
        const int before = g.reciever->Capacity();
        // Writes the level before raising the event, so listeners that read the capacity find the
        // new value.
        auto upgrade = [&] {
            g.f.capacityRecord.Level += 3;
            g.f.capacity->OnUpgraded.Raise(g.f.capacity.get());
        };
        if (when == When::BeforeRequest) upgrade();
        // Read after the possible early upgrade: in that case the first load already uses the
        // raised capacity, in the other two it equals the capacity before.
        const int firstLoad = g.reciever->Capacity();
        g.reciever->Request();
        // A null completion is allowed: the load still has to finish and be counted.
        g.reciever->Recieve(nullptr);
        g.points.Step(2);
        if (when == When::MidLoad) upgrade();
        // 1000 stands for the rest of the load, as Step ends when no items are left.
        g.points.Step(1000);
        EXPECT_EQ(g.points.taken, firstLoad) << label;
        // The target stays at the size the load was started with, even if the capacity rose
        // meanwhile.
        EXPECT_EQ(g.cargo->TargetCount(), firstLoad) << label;
        g.reciever->Release(nullptr);
        g.points.Step(1);
        if (when == When::MidRelease) upgrade();
        g.points.Step(1000);
        g.ExpectConservation(label);
        EXPECT_EQ(g.reciever->LoadedCount(), 0) << label;
        const int after = g.reciever->Capacity();
        // Proves that the upgrade really raised the capacity; otherwise the unchanged load would
        // show nothing.
        EXPECT_GT(after, before) << label;
        // The next load takes the new capacity.
        g.reciever->Request();
        g.reciever->Recieve(nullptr);
        EXPECT_EQ(g.points.asked, after) << label;
        g.points.Step(1000);
        g.ExpectConservation(label + " next load");
    }
}

TEST(TripCycle, GoodsCapacityTruncatesValueAndIncomeMultiplier) {
    GoodsVehicle g(3);
    auto* durations = g.vehicle->gameObject().AddComponent<TransportDurationsComponent>();
    durations->_incomeMultiplier = 2.5;
    // The durations component was added after the receiver was initialised, so the receiver is
    // taken down and started again to pick up its multiplier.
    g.reciever->Deinitialize();
    g.reciever->Initialize();
    const int value = static_cast<int>(std::trunc(g.f.capacity->Value()));
    // Both factors are cut to whole numbers before multiplying, so 2.5 counts as 2. A value of 3
    // gives 6, where truncating the product would give 7.
    EXPECT_EQ(g.reciever->Capacity(), value * 2);
}

TEST(TripCycle, GoodsStageChangeMidReleaseMovesTheRestOntoTheNewBody) {
    GoodsVehicle g(5);
    g.f.capacityRecord.Level = 4;
    g.f.capacity->OnUpgraded.Raise(g.f.capacity.get());
    const int capacity = g.reciever->Capacity();
    // Two items are delivered before the swap, so at least three are needed for something to
    // remain aboard.
    ASSERT_GE(capacity, 3);
    g.reciever->Request();
    g.reciever->Recieve(nullptr);
    g.points.Step(1000);
    g.reciever->Release(nullptr);
    g.points.Step(2);
    // The body controller's swap: the new body takes the load, then the vehicle announces it.
    auto* newBody = platform::GameObject::Create("Body2", g.vehicle->transform());
    auto* body = newBody->AddComponent<TransportBody>();
    auto* fresh = newBody->AddComponent<TransportResourcesPlaceController>();
    // Fewer pieces than the old body has, so the load carried over cannot depend on both bodies
    // showing the same number.
    for (int i = 0; i < 2; ++i)
        fresh->_resources.push_back(platform::GameObject::Create("Piece", newBody->transform()));
    // The places are attached before the announcement, because the receiver finds its new places
    // through the body it is handed.
    body->_transportPlaceController = fresh;
    // The load moves across before the event is raised, so the receiver finds the remaining items
    // already counted on the new body.
    fresh->Swap(*g.cargo);
    g.vehicle->OnCurrentBodyChanged.Raise(body);
    // The conservation check reads the count through this pointer, which would otherwise still
    // lead to the old body.
    g.cargo = fresh;
    EXPECT_EQ(g.reciever->Places(), fresh);
    // With a capacity of three, one item is left to deliver.
    EXPECT_EQ(fresh->CurrentCount(), capacity - 2);
    // The unloading begun on the old body carries on: the exchange is not started again, and its
    // remaining items now leave the new body.
    g.points.Step(1000);
    g.ExpectConservation("after the swap");
    EXPECT_EQ(fresh->CurrentCount(), 0);
    // An empty load must also leave no cargo piece visible, which the count alone does not show.
    EXPECT_EQ(fresh->ShownCount(), 0);
}
