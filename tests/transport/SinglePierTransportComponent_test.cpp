// The order of steps in one pass of each vehicle kind's trip cycle, and the pier set of the
// kinds that find their pier by id. Movement and loading are scripted: each records what it was
// asked and holds its completion until the script finishes it, so the order is exact.
#include "passages/TransportDataController.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "transport/ActivePassageComponent.h"
#include "transport/Pier.h"
#include "transport/TransportComponent.h"
#include "transport/TransportFishBoatComponent.h"
#include "transport/TransportFishBoatHangarComponent.h"
#include "transport/TransportFutureCarComponent.h"
#include "transport/TransportMoonPierComponent.h"
#include "transport/TransportResourcesComponent.h"
#include "transport/TransportTrainComponent.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

// What the vehicle asked of its movement and receiver, in order, plus the callbacks not yet
// finished (oldest first).
struct Script {
    std::vector<std::string> steps;
    std::deque<TransportCallback> pending;

    void Hold(TransportCallback cb) { pending.push_back(std::move(cb)); }
    // Finishes the oldest step still running; false when nothing is running.
    bool FinishOne() {
        if (pending.empty()) return false;
        TransportCallback cb = std::move(pending.front());
        pending.pop_front();
        if (cb) cb();
        return true;
    }
};

class ScriptedMovement : public platform::Component, public ITransportMovement {
public:
    Script* script = nullptr;
    bool IsMoving() const override { return false; }
    float PathСompleteness() const override { return 0.0f; }
    void SetRotation(float, platform::Vector3, TransportCallback) override {}
    void SetTarget(Pier* pier) override {
        script->steps.push_back("target " + (pier ? pier->gameObject().name() : "none"));
    }
    void Move(TransportCallback onComplete) override {
        script->steps.push_back("move");
        script->Hold(std::move(onComplete));
    }
    void Stop() override {}
};

class ScriptedReciever : public platform::Component, public ITransportRecieverController {
public:
    Script* script = nullptr;
    void Request() override { script->steps.push_back("request"); }
    void Recieve(TransportCallback onComplete) override {
        // A load without a completion callback is taken while the vehicle goes on.
        script->steps.push_back(onComplete ? "recieve" : "recieve (under way)");
        if (onComplete) script->Hold(std::move(onComplete));
    }
    void Release(TransportCallback onComplete) override {
        script->steps.push_back("release");
        script->Hold(std::move(onComplete));
    }
};

struct Scene {
    platform::Engine engine;
    PassageTransportInfo info;
    ::Transport record{"boat_2", 1};
    TransportDataController data{"passage_t", record, info, 1.0};
    ActivePassageComponent* passage = nullptr;
    Script script;

    Scene() {
        platform::Log::SetQuiet(true);
        passage = platform::GameObject::Create("passage")->AddComponent<ActivePassageComponent>();
    }
    Pier* AddPier(const std::string& name, Pier::PierType type, std::vector<std::string> ids,
                  platform::Transform* parent = nullptr) {
        auto* go = platform::GameObject::Create(name, parent ? *parent : passage->transform());
        auto* pier = go->AddComponent<Pier>();
        pier->_pierType = type;
        pier->_ids = std::move(ids);
        return pier;
    }
    template <class Kind>
    Kind* AddVehicle() {
        auto* go = platform::GameObject::Create("vehicle", passage->transform());
        go->AddComponent<ScriptedMovement>()->script = &script;
        auto* vehicle = go->AddComponent<Kind>();
        vehicle->_transportType = TransportType::PierPassengers;
        go->AddComponent<ScriptedReciever>()->script = &script;
        return vehicle;
    }
};

// Two piers for the pier-set kinds, each kind's pier named "own"; the ordinary kinds get a
// receiving and a releasing pier through the passage's pier sets.
template <class Kind>
TransportComponent* Build(Scene& s) {
    Pier* recieve = s.AddPier("recieve", Pier::PierType::Recieve, {});
    Pier* release = s.AddPier("release", Pier::PierType::Release, {});
    s.AddPier("other", Pier::PierType::Universal, {"boat_1"});
    s.AddPier("own", Pier::PierType::Universal, {"boat_1", "boat_2"});
    s.passage->PiersInfos.push_back({TransportType::PierPassengers, {release, recieve}});
    return s.AddVehicle<Kind>();
}

struct CycleCase {
    const char* kind;
    std::function<TransportComponent*(Scene&)> build;
    std::vector<std::string> pass;
};

} // namespace

TEST(TripCycle, EachKindRunsItsPassInOrderAndRepeatsIt) {
    const std::vector<std::string> ordinary = {
        "request", "target recieve", "move", "recieve", "target release", "move", "release"};
    const std::vector<CycleCase> cases = {
        {"TransportComponent", Build<TransportComponent>, ordinary},
        {"TransportResourcesComponent", Build<TransportResourcesComponent>, ordinary},
        {"TransportFishBoatComponent",
         Build<TransportFishBoatComponent>,
         {"recieve (under way)", "target own", "move", "target own", "move", "release"}},
        {"TransportFishBoatHangarComponent",
         Build<TransportFishBoatHangarComponent>,
         {"target own", "move", "recieve", "target own", "move", "release"}},
        {"TransportFutureCarComponent",
         Build<TransportFutureCarComponent>,
         {"request", "target own", "move", "recieve", "target own", "move", "release"}},
        {"TransportMoonPierComponent",
         Build<TransportMoonPierComponent>,
         {"target own", "move", "recieve", "target own", "move", "release"}},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.kind);
        Scene s;
        TransportComponent* vehicle = c.build(s);
        vehicle->Initialize(&s.data);
        // Each step waits for the one before: the scripted steps finish one at a time.
        for (int i = 0; i < 20 && s.script.steps.size() < 2 * c.pass.size(); ++i)
            ASSERT_TRUE(s.script.FinishOne()) << "stalled after " << s.script.steps.size();
        std::vector<std::string> twice = c.pass;
        twice.insert(twice.end(), c.pass.begin(), c.pass.end());
        s.script.steps.resize(std::min(s.script.steps.size(), twice.size()));
        EXPECT_EQ(s.script.steps, twice);
        EXPECT_EQ(vehicle->CompletedTrips(), 1);
    }
}

TEST(TripCycle, TrainRunsNoCycleOfItsOwn) {
    Scene s;
    TransportComponent* train = Build<TransportTrainComponent>(s);
    train->Initialize(&s.data);
    EXPECT_TRUE(s.script.steps.empty());
    EXPECT_FALSE(s.script.FinishOne());
}

TEST(TripCycle, SinglePierKindsTakeThePiersNamingTheirIdInSceneOrder) {
    const std::vector<std::function<TransportComponent*(Scene&)>> kinds = {
        Build<TransportFishBoatComponent>, Build<TransportFishBoatHangarComponent>,
        Build<TransportFutureCarComponent>, Build<TransportMoonPierComponent>};
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        SCOPED_TRACE(k);
        Scene s;
        TransportComponent* vehicle = kinds[k](s);
        // Deeper in the scene, after "own": found, and second. A pier of another passage with
        // the same id is not this vehicle's.
        auto* group = platform::GameObject::Create("group", s.passage->transform());
        Pier* nested =
            s.AddPier("nested", Pier::PierType::Recieve, {"boat_2"}, &group->transform());
        auto* elsewhere =
            platform::GameObject::Create("elsewhere")->AddComponent<ActivePassageComponent>();
        s.AddPier("foreign", Pier::PierType::Universal, {"boat_2"}, &elsewhere->transform());
        vehicle->Initialize(&s.data);
        ASSERT_EQ(vehicle->Pierces().size(), 2u);
        EXPECT_EQ(vehicle->Pierces()[0]->gameObject().name(), "own");
        EXPECT_EQ(vehicle->Pierces()[1], nested);
        EXPECT_EQ(vehicle->TargetPier(), vehicle->Pierces()[0]);
    }
}

TEST(TripCycle, SinglePierKindWithoutAPierStaysIdleAndSaysWhy) {
    Scene s;
    s.record.Id = "boat_9";
    TransportComponent* vehicle = Build<TransportMoonPierComponent>(s);
    platform::LogCapture capture;
    vehicle->Initialize(&s.data);
    EXPECT_TRUE(vehicle->Pierces().empty());
    EXPECT_TRUE(s.script.steps.empty());
    EXPECT_TRUE(capture.Contains("boat_9"));
}
