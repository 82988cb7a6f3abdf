// A bare passage for path-movement tests: an engine at 60 fps, a passage root with a trip
// duration line the test chooses, a time-scale provider it drives, paths, pads on a ring, and
// vehicles of one controller kind that have no receiver (so they stay idle until the test
// moves them).
#pragma once

#include "passages/PassageSettings.h"
#include "passages/PassageTransportUpgradesData.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"
#include "transport/BezierPathComponent.h"
#include "transport/PassageFixture.h"
#include "transport/Pier.h"
#include "transport/PierBezierTrajectoryComponent.h"
#include "transport/TransportComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace pathtest {

// A closed ring of radius r in the ground plane (four quarter arcs).
inline std::vector<platform::Vector3> Ring(float r) {
    const float k = 0.5522848f * r;
    return {{r, 0, 0},  {r, 0, k},   {k, 0, r},   {0, 0, r},  {-k, 0, r}, {-r, 0, k},
            {-r, 0, 0}, {-r, 0, -k}, {-k, 0, -r}, {0, 0, -r}, {k, 0, -r}, {r, 0, -k}};
}

struct PathWorld {
    explicit PathWorld(double legSeconds = 4.0) {
        platform::Log::SetQuiet(true);
        platform::EngineConfig config;
        config.seed = 3;
        engine = std::make_unique<platform::Engine>(std::move(config));
        platform::Time::SetTargetFrameRate(60);
        RegisterPassageContentTypes();
        auto settings = platform::Assets::Load<PassageSettings>("Passages/passage_2");
        durationSettings =
            *settings->PassageFerriesUpgradesSettings().Find(FerryUpgradeIds::DURATION);
        durationSettings._baseValue = legSeconds;
        duration = std::make_unique<PassageTransportUpgradesData>(durationRecord, durationSettings);
        root = platform::GameObject::Create("passage_test");
        passage = root->AddComponent<ActivePassageComponent>();
        passage->SetPassageId("passage_test");
        passage->Links().Duration = duration.get();
        passage->SetTimeScaleProvider(&provider);
    }
    ~PathWorld() { engine.reset(); }

    BezierPathComponent* AddPath(const std::string& id,
                                 const std::vector<platform::Vector3>& points, bool closed,
                                 platform::Transform* parent = nullptr) {
        auto* o = platform::GameObject::Create("Path_" + id, parent ? *parent : root->transform());
        auto* c = o->AddComponent<BezierPathComponent>();
        c->_id = id;
        EXPECT_TRUE(c->_path.Build(points, closed).ok());
        return c;
    }

    Pier* AddPad(const std::string& name, float mark, Pier* next = nullptr) {
        auto* o = platform::GameObject::Create(name, root->transform());
        auto* pier = o->AddComponent<Pier>();
        auto* t = o->AddComponent<PierBezierTrajectoryComponent>();
        t->_targetPathDistance = mark;
        t->_nextPier = next;
        return pier;
    }

    // A vehicle carrying only controller C (no body, no receiver).
    template <class C>
    TransportComponent* AddVehicle(const std::string& templateName = "test/path_vehicle") {
        const platform::Template* t = platform::Template::Find(templateName);
        if (t == nullptr) {
            t = &platform::Template::Register(templateName, [](platform::GameObject& o) {
                o.AddComponent<TransportComponent>()->_transportType =
                    TransportType::HangarPassengers;
                o.AddComponent<C>();
            });
        }
        return passage->CreateTransport(*t, nullptr);
    }

    std::unique_ptr<platform::Engine> engine;
    FerriesUpgradeSettings durationSettings;
    GeneralPassageTransportUpgrade durationRecord{FerryUpgradeIds::DURATION, 1};
    std::unique_ptr<PassageTransportUpgradesData> duration;
    passagetest::TestTimeScaleProvider provider;
    platform::GameObject* root = nullptr;
    ActivePassageComponent* passage = nullptr;
};

} // namespace pathtest
