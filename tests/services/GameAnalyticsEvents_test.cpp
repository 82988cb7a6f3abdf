// Game events as analytics events, and the stand-in's JSON-lines file.
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "passages/BuyPassageController.h"
#include "platform/analytics.h"
#include "platform/object.h"
#include "services/AdvertisingManager.h"
#include "services/GameAnalyticsEvents.h"
#include "services/ServicesFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <vector>

using QuaveloAdvertising::AdvertisingManager;
using QuaveloAnalytics::GameAnalyticsEvents;

namespace {

// Records the two calls of every event.
struct RecordingAnalytics : platform::AnalyticsSdk {
    // One flat list for both kinds of call, so a test can compare their order as well as their
    // text.
    std::vector<std::string> calls;
    void Initialize(const std::string& version) override { calls.push_back("init " + version); }
    bool IsInitialized() const override { return true; }
    void AttributeEvent(std::string_view name,
                        const platform::AnalyticsParameters* params) override {
        std::string line = "attributes " + std::string(name);
        // Null means an event without parameters, whose line ends with the name; with them the
        // line goes on like "level=12 continent_id=continent_3".
        if (params != nullptr) {
            for (const auto& p : *params) {
                line += " " + p.name + "=";
                if (const auto* i = std::get_if<std::int64_t>(&p.value))
                    line += std::to_string(*i);
                else
                    line += std::get<std::string>(p.value);
            }
        }
        calls.push_back(line);
    }
    void DesignEvent(std::string_view id) override { calls.push_back("design " + std::string(id)); }
};

struct GameAnalyticsEventsTest : servicestest::ServicesFixture {
    RecordingAnalytics sdk;
    GameAnalyticsEvents* events = nullptr;
    void SetUp() override {
        ServicesFixture::SetUp();
        // Set before the component exists, so nothing it sends can reach another SDK.
        platform::SetAnalyticsSdk(&sdk);
        events = platform::GameObject::Create("Analytics")->AddComponent<GameAnalyticsEvents>();
        engine->RunFrame();
    }
    void TearDown() override {
        // The global pointer is cleared while the recorder, a member of this fixture, still
        // exists.
        platform::SetAnalyticsSdk(nullptr);
        ServicesFixture::TearDown();
    }
};

struct AnalyticsFile : servicestest::ServicesFixture {
    std::string file;
    void SetUp() override {
        ServicesFixture::SetUp();
        file = folder + "/analytics.jsonl";
        platform::AnalyticsStandIn::Instance().SetFile(file);
    }
    void TearDown() override {
        platform::AnalyticsStandIn::Instance().Reset();
        platform::AnalyticsStandIn::Instance().SetFile("");
        ServicesFixture::TearDown();
    }
    // Reads the file back as it stands on disk. A line that is not complete JSON makes parse throw
    // and fails the test; a missing file gives an empty list. The ordered type keeps the members
    // in file order, which the text comparison below relies on.
    std::vector<nlohmann::ordered_json> Lines() const {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }
};

} // namespace

// Raises the static game events directly and expects two calls for each, attributes first. The
// design id joins the name and the parameter values with colons, so level 12 on continent_3
// becomes LevelUP:12:continent_3; the passage unlock has no parameters and carries the passage in
// its name.
TEST_F(GameAnalyticsEventsTest, EachSourceGivesItsKeyParametersAndDesignId) {
    GameEvents::OnContinentLevelUp.Raise("continent_3", 12);
    // Starting from 2 shows that the event carries the stored count plus one, not a count of its
    // own.
    Modules::Saves::Saves::InterstitialCount().SetValue(2);
    AdvertisingManager::OnInterstitialComplete.Raise("lvl_up_popup");
    AdvertisingManager::OnRewardedComplete.Raise("soft_box");
    BuyPassageController::OnPassageUnlock.Raise("passage_4");
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{
                             "attributes LevelUP level=12 continent_id=continent_3",
                             "design LevelUP:12:continent_3",
                             "attributes Show Interstitial place=lvl_up_popup count=3",
                             "design Show Interstitial:lvl_up_popup:3",
                             "attributes Show Reward place=soft_box count=1",
                             "design Show Reward:soft_box:1",
                             "attributes Unlock location passage_4",
                             "design Unlock location passage_4",
                         }));
    EXPECT_EQ(Modules::Saves::Saves::InterstitialCount().Value(), 3) << "counted before the event";
}

TEST_F(GameAnalyticsEventsTest, CountersAreLifetimeAndStored) {
    AdvertisingManager::OnRewardedComplete.Raise("soft_box");
    Restart();
    AdvertisingManager::OnRewardedComplete.Raise("free_upgrade");
    // The second reward has another place and comes after the restart, yet counts as 2: one stored
    // counter serves both places.
    EXPECT_EQ(sdk.calls.back(), "design Show Reward:free_upgrade:2");
}

TEST_F(GameAnalyticsEventsTest, ADisabledComponentReportsNothing) {
    // The event is static and still raised, so the component itself must stop reporting when its
    // object is inactive.
    events->gameObject().SetActive(false);
    GameEvents::OnContinentLevelUp.Raise("continent_1", 2);
    EXPECT_TRUE(sdk.calls.empty());
}

TEST_F(AnalyticsFile, InitOnceThenTwoLinesPerEventInMemberOrder) {
    auto& standIn = platform::AnalyticsStandIn::Instance();
    standIn.Initialize("9.9");
    const platform::AnalyticsParameters params{{"level", std::int64_t{2}},
                                               {"continent_id", std::string("continent_1")}};
    GameAnalyticsEvents::SendEvent("LevelUP", &params);
    GameAnalyticsEvents::SendEvent("Unlock location passage_2", nullptr);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["service"], "init");
    EXPECT_EQ(lines[0]["version"], "9.9");
    // Compared as text, because comparing single members would not notice a changed order.
    EXPECT_EQ(
        lines[1].dump(),
        R"({"seq":1,"frame":0,"time":"2024-05-01T12:00:00.0000000Z","service":"attributes","name":"LevelUP","attributes":{"level":2,"continent_id":"continent_1"}})");
    EXPECT_EQ(lines[2]["id"], "LevelUP:2:continent_1");
    EXPECT_FALSE(lines[3].contains("attributes")) << "no parameters, no attributes member";
    // Numbers go to lines, not events: 1 on the second line and 4 on the fifth.
    EXPECT_EQ(lines[4]["seq"], 4);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AnalyticsFile, AFileOverOneMebibyteIsKeptAsTheOldOne) {
    {
        // The inner block closes the stream, so the full size is on disk before Initialize runs.
        std::ofstream big(file);
        big << std::string(platform::AnalyticsStandIn::ROTATE_BYTES + 10, 'x');
    }
    platform::AnalyticsStandIn::Instance().Initialize("1");
    EXPECT_EQ(std::filesystem::file_size(folder + "/analytics.1.jsonl"),
              static_cast<std::uintmax_t>(platform::AnalyticsStandIn::ROTATE_BYTES + 10));
    // Only the new init line; the filler is not JSON and would make Lines throw.
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(AnalyticsFile, AnUnwritableFileIsCountedNotFatal) {
    // The directories do not exist, and opening a file does not create them.
    platform::AnalyticsStandIn::Instance().SetFile(folder + "/missing/dir/analytics.jsonl");
    platform::LogCapture log;
    GameAnalyticsEvents::SendEvent("LevelUP", nullptr);
    GameAnalyticsEvents::SendEvent("LevelUP", nullptr);
    // Two events of two lines each: each lost line is counted, while the log mentions the failure
    // once.
    EXPECT_EQ(platform::AnalyticsStandIn::Instance().UnwrittenEvents(), 4);
    EXPECT_EQ(log.Count("cannot open"), 1u) << "logged once per run";
}
