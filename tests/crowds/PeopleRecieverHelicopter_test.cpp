// The helicopter cabin on passage_1's crowd: boarded passengers are hidden while seated, and
// on unloading each shows again and walks every stop of "helicopter_route" in order before it
// leaves the game.
#include "transport/PassageFixture.h"

#include "crowds/DestinationsRoute.h"
#include "crowds/PeopleRecieverHelicopter.h"
#include "platform/transform.h"
#include "transport/TransportPassengersPlacesController.h"

#include <glm/geometric.hpp>

#include <map>

using passagetest::PassageFixture;

// Drives one full load of passengers through the receiver on a real passage crowd: gather, board,
// ride, unload, leave. The test builds its own two-stop route and helicopter under the passage,
// then hands crowd, seats and receiver to each other. Boarding and unloading both finish through
// callbacks that need engine frames to run, so each is followed by a bounded frame loop. The
// crowd's counters tell when the passengers have left.
TEST(PeopleReciever, HelicopterHidesSeatedPassengersAndWalksThemAlongItsRoute) {
    PassageFixture f;
    f.Activate();
    CrowdController* crowd = f.Crowd();
    ASSERT_NE(crowd, nullptr);
    f.RunSeconds(2.0); // the crowd gathers

    // The passage ships a route of its own; this test walks one it lays out itself.
    if (DestinationsRoute* shipped =
            DestinationsRoute::Find(f.passage->gameObject(), PeopleRecieverHelicopter::ROUTE_ID))
        shipped->_routeId = "shipped_helicopter_route";
    auto* routeObject = platform::GameObject::Create("HelicopterRoute", f.passage->transform());
    auto* route = routeObject->AddComponent<DestinationsRoute>();
    route->_routeId = PeopleRecieverHelicopter::ROUTE_ID;
    const platform::Vector3 stops[] = {{1.0f, 0.0f, 1.0f}, {3.0f, 0.0f, -2.0f}};
    for (const platform::Vector3& p : stops) {
        auto* marker = platform::GameObject::Create("Stop", routeObject->transform());
        marker->transform().SetPosition(p);
        route->_destinations.push_back({&marker->transform(), 0.5f});
    }

    auto* heli = platform::GameObject::Create("helicopter", f.passage->transform());
    heli->transform().SetPosition({2.0f, 0.0f, 0.0f});
    auto* places = heli->AddComponent<TransportPassengersPlacesController>();
    auto* reciever = heli->AddComponent<PeopleRecieverHelicopter>();
    const int load = 4;
    places->Initialize(load);
    reciever->Initialize(crowd, places, 1.5, load);
    // The receiver must have picked up the route laid out above; with the shipped one the stop
    // checks below would compare against the wrong places.
    ASSERT_EQ(reciever->ExitRoute(), route);

    reciever->PeekPeople();
    f.RunSeconds(1.0);
    bool loaded = false;
    reciever->RecievePeople([&loaded] { loaded = true; });
    // The cap of 1800 frames turns a boarding that never completes into a failed assert instead of
    // an endless loop.
    for (int i = 0; i < 60 * 30 && !loaded; ++i) {
        for (Passenger* p : reciever->RecievingPassengers())
            ASSERT_TRUE(p->gameObject().activeSelf()) << "visible while walking on board";
        f.engine->RunFrames(1);
    }
    ASSERT_TRUE(loaded);
    // A copy, because the same four passengers are needed after unloading has begun.
    const std::vector<Passenger*> seated = reciever->SeatedPassengers();
    ASSERT_EQ(static_cast<int>(seated.size()), load);
    for (Passenger* p : seated) EXPECT_FALSE(p->gameObject().activeSelf()) << "hidden on board";

    // Frame at which each passenger first stood on each stop.
    std::map<Passenger*, std::vector<int>> reachedAt;
    // -1 means not reached yet, since frame 0 is a valid arrival.
    for (Passenger* p : seated) reachedAt[p] = {-1, -1};
    // The crowd may have retired others earlier, so the loop waits for this count plus the load.
    const long long retiredBefore = crowd->Counters().retired;
    bool released = false;
    reciever->ReleasePeople([&released] { released = true; });
    for (int frame = 0; frame < 60 * 60 && crowd->Counters().retired < retiredBefore + load;
         ++frame) {
        f.engine->RunFrames(1);
        for (Passenger* p : reciever->RemovingPassengers()) {
            auto it = reachedAt.find(p);
            if (it == reachedAt.end()) continue;
            EXPECT_TRUE(p->gameObject().activeSelf()) << "visible while walking off";
            for (std::size_t s = 0; s < 2; ++s) {
                // Keeps the first frame within a millimetre-sized tolerance of the stop; later
                // frames there don't overwrite it.
                if (it->second[s] < 0 && glm::distance(p->transform().position(), stops[s]) < 1e-3f)
                    it->second[s] = frame;
            }
        }
    }
    EXPECT_TRUE(released);
    EXPECT_EQ(crowd->Counters().retired, retiredBefore + load);
    for (const auto& [p, at] : reachedAt) {
        EXPECT_GE(at[0], 0) << "first stop reached";
        EXPECT_GT(at[1], at[0]) << "second stop after the first";
    }
    const CrowdCounters c = crowd->Counters();
    // Each spawned passenger must be in exactly one state, so a lost or doubly counted one breaks
    // the sum.
    EXPECT_EQ(c.spawned, c.waiting + c.boarding + c.onBoard + c.leaving + c.retired);
}
