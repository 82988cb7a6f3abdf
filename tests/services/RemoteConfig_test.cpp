// Remote values: the strict integer reading, the local-file stand-in and the "UpgrAdsBtn" reader.
#include "core/Saves.h"
#include "platform/object.h"
#include "platform/remote_config.h"
#include "services/GameAnalyticsRemoteConfig.h"
#include "services/GameAnalyticsRemotesController.h"
#include "services/RemoteConfig.h"
#include "services/RemoteInt.h"
#include "services/ServicesFixture.h"

#include <cstdio>
#include <fstream>

namespace {
struct RemoteConfigTest : servicestest::ServicesFixture {
    std::string file;
    void SetUp() override {
        ServicesFixture::SetUp();
        file = folder + "/remote_config.json";
        platform::RemoteConfigStandIn::Instance().SetFile(file);
    }
    void TearDown() override {
        platform::RemoteConfigStandIn::Instance().SetFile("");
        ServicesFixture::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it. Earlier content is replaced.
    void Write(const std::string& text) const { std::ofstream(file) << text; }
    // The reader in a scene, then the services' start and two frames for the update.
    void Play() {
        // The reader is given a frame to start before the services do, so it is in place when the
        // update arrives.
        platform::GameObject::Create("RemoteConfig")->AddComponent<Quavelo::RemoteConfig>();
        engine->RunFrame();
        Quavelo::GameAnalyticsRemotesController::InitializeServices();
        engine->RunFrames(2);
    }
};
} // namespace

TEST(RemoteInt, OnlyWholeThirtyTwoBitNumbersParse) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Spaces around the number and a single sign are accepted, but the whole text must be used up,
    // which rules out "12abc" and "1.0". 2147483648 is one above the largest int and gives no
    // value instead of wrapping round.
    const Case cases[] = {{"10", 10},
                          {" -5 ", -5},
                          {"+7", 7},
                          {"2147483647", 2147483647},
                          {"2147483648", std::nullopt},
                          {"12abc", std::nullopt},
                          {"1.0", std::nullopt},
                          {"", std::nullopt},
                          {"  ", std::nullopt},
                          {"+-1", std::nullopt},
                          {"ten", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(Quavelo::ParseRemoteInt(c.text), c.value) << c.text;
}

TEST_F(RemoteConfigTest, UpgrAdsBtnOfFourPersistsAndANonNumberLeavesIt) {
    Write(R"({"UpgrAdsBtn": "4"})");
    Play();
    EXPECT_EQ(Modules::Saves::Saves::UpgradeAdsButtonsCount().Value(), 4);
    // The engine is still running and nothing was flushed by hand, so a 4 read back here must
    // already have been on disk.
    Restart();
    EXPECT_EQ(Modules::Saves::Saves::UpgradeAdsButtonsCount().Value(), 4) << "stored at once";

    engine.reset();
    Restart();
    platform::EngineConfig config;
    config.dataFolder = folder;
    engine = std::make_unique<platform::Engine>(std::move(config));
    // The new engine needs the path again, as in SetUp.
    platform::RemoteConfigStandIn::Instance().SetFile(file);
    Write(R"({"UpgrAdsBtn": "x"})");
    Play();
    // "x" does not parse, so the 4 saved by the first run is neither overwritten nor reset.
    EXPECT_EQ(Modules::Saves::Saves::UpgradeAdsButtonsCount().Value(), 4);
}

TEST_F(RemoteConfigTest, FileShapes) {
    struct Case {
        const char* name;
        const char* text; // null: no file
        bool ready;
        const char* log;
    };
    // A file that is missing or wrong as a whole leaves the configuration not ready, while one
    // unusable member is skipped and the others still count.
    const Case cases[] = {
        {"no file", nullptr, false, "no remote configuration"},
        {"malformed", R"({"interstTimer": )", false, "not JSON at byte"},
        {"not an object", R"(["10"])", false, "expected an object"},
        {"integer and ignored values", R"({"interstTimer": 10, "interstOn": true})", true,
         "\"interstOn\" is neither text nor an integer"},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh folder and engine. The test framework has already set up the
        // first row and tears down the last, so the manual pair runs only between rows.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        if (c.text != nullptr) Write(c.text);
        // Made anew for each row and before Play, so a message from an earlier row cannot satisfy
        // the check.
        platform::LogCapture log;
        Play();
        auto& remote = platform::RemoteConfigStandIn::Instance();
        EXPECT_EQ(remote.IsReady(), c.ready);
        EXPECT_TRUE(log.Contains(c.log));
        if (c.ready) {
            // The fallback "60" differs from the file's 10, so the answer shows which of the two
            // was used.
            EXPECT_EQ(remote.Value("interstTimer", "60"), "10") << "an integer counts as its text";
            EXPECT_EQ(remote.Value("interstOn", "1"), "1") << "an ignored value keeps the default";
        }
    }
}

TEST_F(RemoteConfigTest, AnABValueReceivedOnceIsReadyOnTheNextStartWithoutARemoteFile) {
    QuaveloAnalytics::GameAnalyticsRemoteConfig ab;
    ab._key = "inter_ab";
    ab._defaultValue = "1";
    ab._isAB = true;
    // "0" is the opposite of the default "1", so a later "0" proves that the value was received.
    Write(R"({"inter_ab": "0"})");
    platform::GameObject::Create("Remotes")
        ->AddComponent<Quavelo::GameAnalyticsRemotesController>();
    engine->RunFrame();
    ab.Enable();
    EXPECT_FALSE(ab.IsReady()) << "not before the update";
    Quavelo::GameAnalyticsRemotesController::InitializeServices();
    engine->RunFrames(2);
    EXPECT_TRUE(ab.IsReady());
    EXPECT_EQ(ab.Value(), "0");
    // The object lives until the end of the test, longer than the engine, so it is disabled while
    // the engine still exists.
    ab.Disable();

    // The next start: no remote file at all.
    engine.reset();
    Restart();
    // Only the remote file goes; the folder with the stored preferences stays.
    std::remove(file.c_str());
    platform::EngineConfig config;
    config.dataFolder = folder;
    engine = std::make_unique<platform::Engine>(std::move(config));
    QuaveloAnalytics::GameAnalyticsRemoteConfig again;
    again._key = "inter_ab";
    again._defaultValue = "1";
    again._isAB = true;
    again.Enable();
    // No frame has run and the services were not started, so the "0" can come only from what the
    // first run stored.
    EXPECT_TRUE(again.IsReady()) << "ready from the first frame";
    EXPECT_EQ(again.Value(), "0");

    // Here _isAB is not set and the key was never received, so there is no stored value to fall
    // back on.
    QuaveloAnalytics::GameAnalyticsRemoteConfig plain;
    plain._key = "inter";
    plain._defaultValue = "1";
    plain.Enable();
    EXPECT_FALSE(plain.IsReady()) << "no remote configuration: the default stays, not ready";
    EXPECT_EQ(plain.Value(), "1");
}
