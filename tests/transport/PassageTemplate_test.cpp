// Passage scene templates: every shipped one builds, and content faults are refused with the
// file and field named.
#include "transport/PassageFixture.h"

#include "support/ScratchFolder.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(PassageTemplate, EveryShippedTemplateBuilds) {
    auto engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
    platform::Log::SetQuiet(true);
    int built = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(platform::Assets::ContentRoot()) / "scenes/passages")) {
        const std::string path = "scenes/passages/" + entry.path().stem().string();
        PassageBuildResult r = PassageTemplate::Build(path, {14.0f * built, 0.0f, 0.0f});
        EXPECT_TRUE(r.Ok()) << path << ": " << (r.Errors.empty() ? "" : r.Errors.front());
        EXPECT_FALSE(r.TransportPrefabs.empty()) << path;
        ++built;
    }
    EXPECT_GE(built, 3);
}

TEST(PassageTemplate, ContentFaultsAreRefusedNamingTheField) {
    struct Case {
        const char* name;
        const char* passage;
        const char* vehicle;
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
    };
    // One scratch content folder holds every case; names differ per case because templates
    // register once per resource path.
    const fs::path root = testsupport::MakeScratchFolder();
    fs::create_directories(root / "scenes/passages");
    fs::create_directories(root / "prefabs/transport");
    fs::create_directories(root / "prefabs/bodies");
    const fs::path shipped = platform::Assets::ContentRoot();
    fs::copy_file(shipped / "prefabs/bodies/ferry_small.json",
                  root / "prefabs/bodies/ferry_small.json");
    fs::copy_file(shipped / "prefabs/transport/ferry.json", root / "prefabs/transport/ok.json");
    std::ofstream(root / "prefabs/bodies/bare.json") << R"({"class":"BoatBody"})";
    const std::string okBodies = "prefabs/bodies/ferry_large";
    fs::copy_file(shipped / "prefabs/bodies/ferry_large.json",
                  root / "prefabs/bodies/ferry_large.json");
    (void)okBodies;
    // The shipped content comes back for the tests that run after this one in the process.
    struct RestoreRoot {
        std::string dir;
        ~RestoreRoot() { platform::Assets::SetContentRoot(dir); }
    } restore{shipped.string()};
    platform::Assets::SetContentRoot(root.string());
    auto engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
    platform::Log::SetQuiet(true);
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "case" + std::to_string(index++);
        std::string error;
        if (c.vehicle != nullptr) {
            std::ofstream(root / ("prefabs/transport/" + name + ".json")) << c.vehicle;
            EXPECT_EQ(PassageTemplate::VehicleTemplate("prefabs/transport/" + name, &error),
                      nullptr)
                << c.name;
        } else {
            std::ofstream(root / ("scenes/passages/" + name + ".json")) << c.passage;
            PassageBuildResult r = PassageTemplate::Build("scenes/passages/" + name, {});
            EXPECT_EQ(r.Passage, nullptr) << c.name;
            error = r.Errors.empty() ? std::string() : r.Errors.front();
        }
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(name), std::string::npos) << c.name << " names its file: " << error;
    }
}
