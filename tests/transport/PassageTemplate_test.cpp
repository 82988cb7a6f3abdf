// Passage scene templates: every shipped one builds, and content faults are refused with the
// file and field named.
#include "transport/PassageFixture.h"

#include "platform/bezier_path.h"
#include "platform/object.h"
#include "support/ScratchFolder.h"
#include "transport/BezierPathComponent.h"
#include "transport/BezierPathController.h"
#include "transport/TransportBezierCircleMovementController.h"
#include "transport/TransportBezierMovementController.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The passage's vehicle slots of each kind fit what the scene offers them: a circular path
// long enough that its vehicles cannot lock each other in, a pool with a path per vehicle.
void CheckSlotsFit(const std::string& passageId, const PassageBuildResult& r) {
    // The settings lookup below needs the content types registered first. A passage with a scene
    // template but no settings resource leaves here unchecked, so its slot counts are not tested.
    RegisterPassageContentTypes();
    if (!platform::Assets::Library().Exists("Passages/" + passageId)) return;
    const auto settings = platform::Assets::Load<PassageSettings>("Passages/" + passageId);
    for (const auto& [type, prefab] : r.TransportPrefabs) {
        // Counts the settings entries whose transport type matches this prefab's. The count stays
        // 0 when no entry uses the type, and both size checks below then pass for any ring or
        // pool.
        int slots = 0;
        for (const auto& info : settings->PassageTransportInfos())
            if (info.PassageTransportSettings->GetTransportType() == type) ++slots;
        // The movement controller decides which check applies, and it is looked up on a live
        // instance of the prefab. A prefab with neither of the two controllers gets no check.
        platform::GameObject* probe = platform::Instantiate(*prefab);
        if (auto* circle = probe->GetComponent<TransportBezierCircleMovementController>()) {
            // The first closed path found is taken as the ring; open paths under the same passage
            // are passed over.
            const BezierPathComponent* ring = nullptr;
            for (auto* p :
                 r.Passage->gameObject().GetComponentsInChildren<BezierPathComponent>(true))
                if (ring == nullptr && p->Path().IsClosed()) ring = p;
            // A fatal assertion leaves only this helper, so the calling loop still goes on to the
            // next passage.
            ASSERT_NE(ring, nullptr) << passageId;
            // Each slot needs twice the minimum following gap. With a gap of 3, four slots ask for
            // a ring of at least 4 * 2 * 3 = 24, which leaves half of it free when all four stand
            // at the minimum.
            EXPECT_GE(ring->Path().Length(),
                      static_cast<float>(slots) * 2.0f * circle->_minFollowGap)
                << passageId << ": " << slots << " vehicles could lock the ring";
        }
        if (probe->GetComponent<TransportBezierMovementController>() != nullptr) {
            auto* pool = r.Passage->gameObject().GetComponentInChildren<BezierPathController>(true);
            ASSERT_NE(pool, nullptr) << passageId;
            // Spare paths are allowed; only fewer paths than slots fails.
            EXPECT_GE(pool->Pathes().size(), static_cast<std::size_t>(slots)) << passageId;
        }
        // The probe is removed before the next prefab is tried, because the engine and its scene
        // are shared by every passage the test builds.
        platform::GameObject::Destroy(probe);
    }
}

} // namespace

TEST(PassageTemplate, EveryShippedTemplateBuilds) {
    auto engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
    platform::Log::SetQuiet(true);
    // Used both as the tally checked at the end and as the column in which the next passage is
    // placed.
    int built = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(platform::Assets::ContentRoot()) / "scenes/passages")) {
        // Resource paths carry no extension, so the stem is used: passage_1.json becomes
        // scenes/passages/passage_1.
        const std::string path = "scenes/passages/" + entry.path().stem().string();
        // Directory order is unspecified, so the offset follows the count and not the passage
        // number: x is 0, 14, 28 and so on, which gives each passage its own origin.
        PassageBuildResult r = PassageTemplate::Build(path, {14.0f * built, 0.0f, 0.0f});
        // Non-fatal, so one bad template is reported and the rest are still built.
        EXPECT_TRUE(r.Ok()) << path << ": " << (r.Errors.empty() ? "" : r.Errors.front());
        EXPECT_FALSE(r.TransportPrefabs.empty()) << path;
        if (r.Ok()) CheckSlotsFit(entry.path().stem().string(), r);
        ++built;
    }
    // Without this an empty folder would run the loop zero times and pass.
    EXPECT_GE(built, 3);
}

TEST(PassageTemplate, ContentFaultsAreRefusedNamingTheField) {
    // Each case fills either passage or vehicle and leaves the other null; that choice selects the
    // loader in the loop. The JSON is meant to be sound but for the one fault named. For the mark
    // of 900, the ring's two curves have control polygons of 4 + 8 + 4 = 16 each, so it is at most
    // 32 long and the mark must lie outside.
    struct Case {
        const char* name;
        const char* passage;
        const char* vehicle;
        // Searched for as a substring of the first error only, so the fault under test has to be
        // the first one reported.
        const char* expected;
    } cases[] = {
        {"no release pier",
         R"({"passageId":"p","piers":[{"name":"A","pierType":"Recieve","ellipse":{"center":[0,0,0],"radius":[4,6],"targetAlpha":1}}],
             "piersInfos":[{"transportType":"PierPassengers","piers":["A"]}],
             "transports":{"PierPassengers":"prefabs/transport/ok"}})",
         nullptr, "piersInfos[0].piers"},
        {"pier without its trajectory",
         R"({"passageId":"p","piers":[{"name":"A","pierType":"Recieve","position":[0,0,0]},
             {"name":"B","pierType":"Release","ellipse":{"center":[0,0,0],"radius":[4,6],"targetAlpha":1}}],
             "piersInfos":[{"transportType":"PierPassengers","piers":["A","B"]}],
             "transports":{"PierPassengers":"prefabs/transport/ok"}})",
         nullptr, "has no ellipse"},
        {"vehicle without movement", nullptr,
         R"({"root":"TransportComponent","transportType":"PierPassengers","components":[
             {"$type":"TransportBodyController","bodies":[{"level":1,"body":"prefabs/bodies/ferry_small"}]},
             {"$type":"PeopleReciever"},{"$type":"PeopleRecieverController"}]})",
         "no movement controller"},
        {"vehicle without receiver", nullptr,
         R"({"root":"TransportComponent","transportType":"PierPassengers","components":[
             {"$type":"TransportBodyController","bodies":[{"level":1,"body":"prefabs/bodies/ferry_small"}]},
             {"$type":"EllipseMovementController"}]})",
         "no receiver"},
        {"body without seats for people", nullptr,
         R"({"root":"TransportComponent","transportType":"PierPassengers","components":[
             {"$type":"TransportBodyController","bodies":[{"level":1,"body":"prefabs/bodies/bare"}]},
             {"$type":"EllipseMovementController"},{"$type":"PeopleReciever"},{"$type":"PeopleRecieverController"}]})",
         "no passenger places"},
        {"circular vehicle on a pier without a path mark",
         R"({"passageId":"p","paths":{"ring":{"closed":true,"points":[[4,0,0],[4,0,4],[-4,0,4],[-4,0,0],[-4,0,-4],[4,0,-4]]}},
             "piers":[{"name":"A","pierType":"Recieve","pathDistance":0,"nextPier":"B"},{"name":"B","pierType":"Release","position":[0,0,0]}],
             "piersInfos":[{"transportType":"HangarPassengers","piers":["A","B"]}],
             "transports":{"HangarPassengers":"prefabs/transport/heli"}})",
         nullptr, "has no pathDistance for TransportBezierCircleMovementController"},
        {"path mark beyond the ring",
         R"({"passageId":"p","paths":{"ring":{"closed":true,"points":[[4,0,0],[4,0,4],[-4,0,4],[-4,0,0],[-4,0,-4],[4,0,-4]]}},
             "piers":[{"name":"A","pierType":"Recieve","pathDistance":900,"nextPier":"A"}],
             "piersInfos":[],"transports":{}})",
         nullptr, "piers[0].pathDistance"},
        {"next pier unknown",
         R"({"passageId":"p","paths":{"ring":{"closed":true,"points":[[4,0,0],[4,0,4],[-4,0,4],[-4,0,0],[-4,0,-4],[4,0,-4]]}},
             "piers":[{"name":"A","pierType":"Recieve","pathDistance":1,"nextPier":"Nowhere"}],
             "piersInfos":[],"transports":{}})",
         nullptr, "no pier named \"Nowhere\""},
        {"pool path that is not among the paths",
         R"({"passageId":"p","piers":[],"pathPool":["lane"],"piersInfos":[],"transports":{}})",
         nullptr, "pathPool[0]"},
    };
    // One scratch content folder holds every case; names differ per case because templates
    // register once per resource path.
    const fs::path root = testsupport::MakeScratchFolder();
    fs::create_directories(root / "scenes/passages");
    fs::create_directories(root / "prefabs/transport");
    fs::create_directories(root / "prefabs/bodies");
    // Read before SetContentRoot switches the root below; afterwards the same call would no longer
    // lead to the shipped files.
    const fs::path shipped = platform::Assets::ContentRoot();
    fs::copy_file(shipped / "prefabs/bodies/ferry_small.json",
                  root / "prefabs/bodies/ferry_small.json");
    // The ferry passages name this known good vehicle, so their fault can only come from the
    // piers.
    fs::copy_file(shipped / "prefabs/transport/ferry.json", root / "prefabs/transport/ok.json");
    // Has a class and nothing else, which gives the seat check a body without places.
    std::ofstream(root / "prefabs/bodies/bare.json") << R"({"class":"BoatBody"})";
    const std::string okBodies = "prefabs/bodies/ferry_large";
    fs::copy_file(shipped / "prefabs/bodies/ferry_large.json",
                  root / "prefabs/bodies/ferry_large.json");
    fs::create_directories(root / "animators");
    fs::copy_file(shipped / "animators/helicopter.json", root / "animators/helicopter.json");
    fs::copy_file(shipped / "prefabs/bodies/helicopter_small.json",
                  root / "prefabs/bodies/helicopter_small.json");
    // A vehicle with body, circular movement and receiver, so the case that names it fails on its
    // pier B, which has a position but no path mark.
    std::ofstream(root / "prefabs/transport/heli.json")
        << R"({"root":"TransportComponent","transportType":"HangarPassengers","components":[
        {"$type":"TransportBodyController","bodies":[{"level":1,"body":"prefabs/bodies/helicopter_small"}]},
        {"$type":"TransportBezierCircleMovementController"},{"$type":"PeopleRecieverHelicopter"},
        {"$type":"PeopleRecieverHelicopterController"}]})";
    (void)okBodies;
    platform::Assets::SetContentRoot(root.string());
    auto engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
    platform::Log::SetQuiet(true);
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "case" + std::to_string(index++);
        std::string error;
        if (c.vehicle != nullptr) {
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before the loader on the next line opens it.
            std::ofstream(root / ("prefabs/transport/" + name + ".json")) << c.vehicle;
            EXPECT_EQ(PassageTemplate::VehicleTemplate("prefabs/transport/" + name, &error),
                      nullptr)
                << c.name;
        } else {
            std::ofstream(root / ("scenes/passages/" + name + ".json")) << c.passage;
            PassageBuildResult r = PassageTemplate::Build("scenes/passages/" + name, {});
            // A refused template must hand back no passage at all, not a partly built one.
            EXPECT_EQ(r.Passage, nullptr) << c.name;
            // If no error was given, the empty string makes the two searches below fail with the
            // case name, where front() on an empty list would be undefined.
            error = r.Errors.empty() ? std::string() : r.Errors.front();
        }
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
        // The names run from case0 to case8, so none is a prefix of another and a match identifies
        // the right file.
        EXPECT_NE(error.find(name), std::string::npos) << c.name << " names its file: " << error;
    }
}

// Passengers are pooled by template and keep the figures they were dressed in, so a shared
// template let a passage's crowd hand out another passage's colours (seen after a reset).
TEST(PassageTemplate, EachPassageCrowdPoolsItsOwnPassengers) {
    auto engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
    platform::Log::SetQuiet(true);
    // Returns the address of the crowd's template, since identity is what the test compares. It
    // uses EXPECT and a null return because ASSERT needs a function returning void.
    auto prefabOf = [](const char* passageId, float x) -> const platform::Template* {
        PassageBuildResult r =
            PassageTemplate::Build(std::string("scenes/passages/") + passageId, {x, 0.0f, 0.0f});
        EXPECT_TRUE(r.Ok()) << passageId;
        // A refused build has no passage to search, so stop before it is dereferenced.
        if (!r.Ok()) return nullptr;
        auto* crowd = r.Passage->gameObject().GetComponentInChildren<CrowdController>(true);
        return crowd != nullptr ? crowd->_passengerPrefab : nullptr;
    };
    const platform::Template* first = prefabOf("passage_1", 0.0f);
    const platform::Template* second = prefabOf("passage_2", 14.0f);
    // Both must exist before they are compared: a null and a real template also differ and would
    // pass the inequality for nothing.
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // A rebuilt passage (a reset, a return from the world map) takes its own pool back.
    EXPECT_EQ(prefabOf("passage_1", 28.0f), first);
    // A problem that was only logged, without refusing the build, still fails the test here.
    EXPECT_EQ(platform::Log::ErrorCount(), 0);
}
