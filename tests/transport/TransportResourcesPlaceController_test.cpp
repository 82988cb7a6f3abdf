// Cargo pieces shown for a load, a body swap mid-unload, and the load-time check that a
// vehicle's bodies carry the places its receiver fills.
#include "transport/TransportResourcesPlaceController.h"

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "support/ScratchFolder.h"
#include "transport/PassageTemplate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Builds a body with the given number of cargo pieces as its children. They are appended in order,
// so Cargo0 is the first piece expected to show. A count of zero leaves the list empty, which the
// load test also covers.
TransportResourcesPlaceController* MakeCargo(int pieces) {
    auto* body = platform::GameObject::Create("Body");
    auto* cargo = body->AddComponent<TransportResourcesPlaceController>();
    for (int i = 0; i < pieces; ++i) {
        cargo->_resources.push_back(
            platform::GameObject::Create("Cargo" + std::to_string(i), body->transform()));
    }
    // Initialize comes after the list is filled, and the load test expects no piece to be active
    // once it has run.
    cargo->Initialize(0);
    return cargo;
}

// Returns how many pieces are active and checks on the way that they form an unbroken run from the
// start of the list. An active piece after an inactive one fails the running test but is still
// counted: active, inactive, active reports the gap and returns 2.
int ActivePieces(const TransportResourcesPlaceController& cargo) {
    int n = 0;
    bool gap = false;
    for (auto* piece : cargo._resources) {
        if (piece->activeSelf()) {
            EXPECT_FALSE(gap) << "pieces fill in order";
            ++n;
        } else {
            gap = true;
        }
    }
    return n;
}

} // namespace

TEST(Places, CargoPiecesShownFollowTheLoad) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    // The rows cover a load larger than the pieces, a smaller one, an equal one, a body without
    // pieces and an empty load. For the empty load neither loop below runs, so only the zero
    // counts before and after are checked.
    struct Case {
        int pieces, target;
    } cases[] = {{10, 40}, {40, 10}, {5, 5}, {0, 7}, {3, 0}};
    for (const Case& c : cases) {
        const std::string label =
            std::to_string(c.pieces) + " pieces, load " + std::to_string(c.target);
        TransportResourcesPlaceController* cargo = MakeCargo(c.pieces);
        EXPECT_EQ(ActivePieces(*cargo), 0) << label;
        cargo->PrepareToRecieve(c.target);
        // With fewer pieces than load, the pieces are spread over it by integer division. For 10
        // pieces and a load of 40, k = 3 gives 30 / 40 = 0, k = 4 gives the first piece and k = 40
        // gives all 10. Otherwise each unit shows one piece. A target of 0 takes that second
        // branch, so the division is not reached.
        auto expected = [&](int k) {
            const int shown = c.pieces < c.target ? c.pieces * k / c.target : k;
            return std::min(shown, c.pieces);
        };
        for (int k = 1; k <= c.target; ++k) {
            cargo->Recieve();
            ASSERT_EQ(ActivePieces(*cargo), expected(k)) << label << " after " << k;
        }
        // Unloading is held to the same formula as loading, so the pieces shown depend on the
        // current count alone and not on the direction it was reached from.
        for (int k = c.target - 1; k >= 0; --k) {
            cargo->Release();
            ASSERT_EQ(ActivePieces(*cargo), expected(k)) << label << " down to " << k;
        }
        EXPECT_EQ(cargo->CurrentCount(), 0) << label;
    }
}

TEST(Places, CargoSwapMidUnloadKeepsTheRemainingCount) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    TransportResourcesPlaceController* old = MakeCargo(6);
    old->PrepareToRecieve(6);
    for (int i = 0; i < 6; ++i) old->Recieve();
    old->Release();
    old->Release();
    TransportResourcesPlaceController* fresh = MakeCargo(8);
    // The old body took 6 and released 2, so 4 units must carry over. The new body was not
    // prepared for a load itself; it has to get its state from the old one. A load of 6 on 8
    // pieces shows one piece per unit, hence 4 active pieces and not 8 * 4 / 6 = 5.
    fresh->Swap(*old);
    EXPECT_EQ(fresh->CurrentCount(), 4);
    EXPECT_EQ(ActivePieces(*fresh), 4);
    // The new body must be able to finish the unloading that the old one began.
    for (int i = 0; i < 4; ++i) fresh->Release();
    EXPECT_EQ(fresh->CurrentCount(), 0);
    EXPECT_EQ(ActivePieces(*fresh), 0);
}

TEST(Places, VehicleWhoseBodiesLackItsReceiversPlacesIsRefused) {
    // A refused row gives in expected a part of the error message, so the rest of the wording may
    // change freely.
    struct Case {
        const char* name;
        const char* vehicle;
        const char* expected; // empty: accepted
    } cases[] = {
        {"goods receiver on a passenger body",
         R"({"root":"TransportResourcesComponent","transportType":"PierPassengers","components":[
             {"$type":"TransportBodyController","bodies":[{"level":1,"body":"prefabs/bodies/ferry_small"}]},
             {"$type":"EllipseMovementController"},{"$type":"TransportResourceRecieverController"}]})",
         "no cargo places for TransportResourceRecieverController"},
        {"people receiver on a cargo body",
         R"({"root":"TransportComponent","transportType":"PierPassengers","components":[
             {"$type":"TransportBodyController","bodies":[{"level":1,"body":"prefabs/bodies/cargo"}]},
             {"$type":"EllipseMovementController"},{"$type":"PeopleReciever"},{"$type":"PeopleRecieverController"}]})",
         "no passenger places for PeopleRecieverController"},
        {"unknown point type",
         R"({"root":"TransportResourcesComponent","transportType":"PierPassengers","components":[
             {"$type":"TransportBodyController","bodies":[{"level":1,"body":"prefabs/bodies/cargo"}]},
             {"$type":"EllipseMovementController"},{"$type":"TransportResourceRecieverController","resourcePointType":7}]})",
         "resourcePointType"},
        {"goods receiver on a cargo body",
         R"({"root":"TransportResourcesComponent","transportType":"PierPassengers","components":[
             {"$type":"TransportBodyController","bodies":[{"level":1,"body":"prefabs/bodies/cargo"}]},
             {"$type":"EllipseMovementController"},{"$type":"TransportResourceRecieverController","resourcePointType":1}]})",
         ""},
    };
    const fs::path root = testsupport::MakeScratchFolder();
    fs::create_directories(root / "prefabs/transport");
    fs::create_directories(root / "prefabs/bodies");
    // The copy must be made before SetContentRoot below, because ContentRoot() still names the
    // shipped content here.
    fs::copy_file(fs::path(platform::Assets::ContentRoot()) / "prefabs/bodies/ferry_small.json",
                  root / "prefabs/bodies/ferry_small.json");
    // The three cargo entries are what the accepted row later counts as three resources. The
    // temporary stream closes at the end of the statement, so the file is complete before a
    // template reads it.
    std::ofstream(root / "prefabs/bodies/cargo.json")
        << R"({"class":"BoatBody","placeController":"TransportResourcesPlaceController",
              "cargo":[[0,0.5,0],[0,0.5,0.5],[0,0.5,-0.5]]})";
    platform::Assets::SetContentRoot(root.string());
    auto engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
    platform::Log::SetQuiet(true);
    int index = 0;
    for (const Case& c : cases) {
        // Each row gets a file name of its own, which lets the last check below tell whether the
        // error names the right vehicle.
        const std::string name = "vehicle" + std::to_string(index++);
        std::ofstream(root / ("prefabs/transport/" + name + ".json")) << c.vehicle;
        std::string error;
        const platform::Template* t =
            PassageTemplate::VehicleTemplate("prefabs/transport/" + name, &error);
        if (std::string(c.expected).empty()) {
            ASSERT_NE(t, nullptr) << c.name << ": " << error;
            const platform::Template* body =
                PassageTemplate::BodyTemplate("prefabs/bodies/cargo", &error);
            ASSERT_NE(body, nullptr) << error;
            // Accepting the vehicle does not yet show that its body has places, so a body is built
            // from the template and its controller inspected.
            platform::GameObject* probe = platform::Instantiate(*body);
            auto* cargo = probe->GetComponent<TransportResourcesPlaceController>();
            ASSERT_NE(cargo, nullptr) << c.name;
            EXPECT_EQ(cargo->_resources.size(), 3u) << c.name;
            platform::GameObject::Destroy(probe);
            continue;
        }
        // A refusal needs all three: no template, the reason, and the name of the file at fault.
        EXPECT_EQ(t, nullptr) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(name), std::string::npos) << c.name << " names its file: " << error;
    }
}
