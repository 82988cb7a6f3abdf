// The loading sequence player and the general-purpose steps, driven by a headless engine.
#include "core/DefaultTemplateSteps.h"
#include "core/LoadingSequence.h"

#include "core/Saves.h"
#include "platform/EngineTestKit.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "services/PrivacyPolicyComponent.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

using namespace platform;
using enginetest::Journal;

namespace {

// Records its Init and Do and holds the sequence for `frames` frames.
class RecordingStep : public ISequence {
public:
    RecordingStep(Journal* j, std::string tag, int frames = 0)
        : _journal(j), _tag(std::move(tag)), _frames(frames) {}
    void Init() override { _journal->push_back(_tag + ".Init"); }
    // Hands copies to a static coroutine. A coroutine that was a member would keep a pointer to
    // the step and depend on the step outliving it.
    Routine Do() override { return Body(_journal, _tag, _frames); }
    std::string TypeName() const override { return "Test.RecordingStep"; }

private:
    // Writes the frame number after the @, so tests can work out durations: with frames = 3,
    // "a.Do@4" is followed by "a.End@7". With 0 both entries carry the same frame.
    static Routine Body(Journal* j, std::string tag, int frames) {
        j->push_back(tag + ".Do@" + std::to_string(Time::frameCount()));
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        j->push_back(tag + ".End@" + std::to_string(Time::frameCount()));
    }
    // Not owned: it points to the fixture's journal, which must outlive the running routine.
    Journal* _journal;
    std::string _tag;
    int _frames;
};

// Turns activation into journal entries, so a test can check the order in which objects were
// switched on.
class ActivationProbe : public Component {
public:
    ActivationProbe(Journal* j, std::string tag) : _journal(j), _tag(std::move(tag)) {}
    void OnEnable() override { _journal->push_back(_tag + ".on"); }
    void OnDisable() override { _journal->push_back(_tag + ".off"); }

private:
    Journal* _journal;
    std::string _tag;
};

// Gives each test a headless engine and a scratch data folder. Tests build a player, advance
// frames by hand, then read the journal and the scene list.
struct SequenceTest : ::testing::Test {
    std::unique_ptr<Engine> engine;
    Journal journal;

    void SetUp() override {
        Application::SetPersistentDataPath(testsupport::MakeScratchFolder());
        engine = enginetest::MakeEngine(60);
        // The tests load scenes by these names. "NoSuchScene" is deliberately not registered.
        SceneManager::Register("Loading", [](Scene&) {});
        SceneManager::Register("Extra", [](Scene& s) { GameObject::Create("ExtraRoot", s); });
    }
    void TearDown() override {
        // Shut down here, not left to the destructors: members die in reverse order, so the
        // journal would go before the engine while steps and probes still point to it.
        engine->Shutdown();
        // Saves and the store are shared by the whole process. Without these resets, a consent
        // saved by one test would reach the next.
        Modules::Saves::Saves::Reset();
        PrefsStore::ResetInstance();
    }

    // A loading scene holding a LoadingSequence with `steps`; it starts on the next frame.
    LoadingSequence* MakePlayer(std::vector<std::unique_ptr<ISequence>> steps) {
        Scene& scene = SceneManager::EnsureActiveScene();
        auto* player = GameObject::Create("Player", scene)->AddComponent<LoadingSequence>();
        // Filling the list after AddComponent is in time, because the sequence doesn't start
        // before the next frame.
        player->_sequences = std::move(steps);
        return player;
    }

    // A braced list can't be used for the vector, since initializer lists copy their elements and
    // unique_ptr can't be copied. The fold pushes the steps in argument order.
    template <class... S>
    static std::vector<std::unique_ptr<ISequence>> Steps(std::unique_ptr<S>... s) {
        std::vector<std::unique_ptr<ISequence>> v;
        (v.push_back(std::move(s)), ...);
        return v;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }

    // A hidden consent view, and a player of [ShowPrivacyPolicy, a recording step "next"].
    std::pair<GameObject*, PrivacyPolicyComponent*> PlayConsentStep() {
        Scene& scene = SceneManager::EnsureActiveScene();
        GameObject* view = GameObject::Create("ConsentView", scene);
        // Hidden beforehand, so that an active view later can only mean that the step showed it.
        view->SetActive(false);
        auto* consent =
            GameObject::Create("Privacy", scene)->AddComponent<PrivacyPolicyComponent>();
        consent->_privacy = Ref<GameObject>(view);
        auto step = std::make_unique<DefaultTemplate::ShowPrivacyPolicy>();
        // Must match the name of the object created above, which carries the consent component.
        step->_privacyPolicy = "Privacy";
        MakePlayer(Steps(std::move(step), std::make_unique<RecordingStep>(&journal, "next")));
        return {view, consent};
    }
};

std::unique_ptr<DefaultTemplate::LoadScene> Load(std::string scene) {
    auto s = std::make_unique<DefaultTemplate::LoadScene>();
    s->_scene = std::move(scene);
    return s;
}

} // namespace

TEST_F(SequenceTest, EmptyListEndsAtOnceAndLoadsNothing) {
    auto* player = MakePlayer({});
    // Counted after MakePlayer, which may itself create the active scene.
    std::size_t scenes = SceneManager::sceneCount();
    Frames(2);
    EXPECT_EQ(player->RunningRoutineCount(), 0u);
    EXPECT_EQ(SceneManager::sceneCount(), scenes);
    EXPECT_EQ(Time::targetFrameRate(), 300);
}

TEST_F(SequenceTest, InitImmediatelyBeforeDoAndMultiFrameDoHoldsTheNextStep) {
    MakePlayer(Steps(std::make_unique<RecordingStep>(&journal, "a", 3),
                     std::make_unique<RecordingStep>(&journal, "b", 0)));
    // Enough for step a's three frames and for b, which begins and ends in one.
    Frames(6);
    ASSERT_EQ(journal.size(), 6u);
    EXPECT_EQ(journal[0], "a.Init");
    EXPECT_EQ(journal[1].rfind("a.Do@", 0), 0u);
    EXPECT_EQ(journal[2].rfind("a.End@", 0), 0u);
    EXPECT_EQ(journal[3], "b.Init");
    // b starts in the very frame a ended: no step starts before the previous one is done.
    EXPECT_EQ(journal[4].substr(5), journal[2].substr(6));
    std::int64_t aStart = std::stoll(journal[1].substr(5));
    std::int64_t aEnd = std::stoll(journal[2].substr(6));
    EXPECT_EQ(aEnd - aStart, 3);
}

// The same name is loaded twice, so GetSceneByName can't tell the copies apart. The scenes are
// walked by index, and the later one must be active.
TEST_F(SequenceTest, LoadSceneTwiceLoadsTwoCopiesAndTheSecondBecomesActive) {
    MakePlayer(Steps(Load("Extra"), Load("Extra")));
    Frames(5);
    std::vector<Scene*> extras;
    for (std::size_t i = 0; i < SceneManager::sceneCount(); ++i) {
        if (SceneManager::GetSceneAt(i)->name() == "Extra")
            extras.push_back(SceneManager::GetSceneAt(i));
    }
    ASSERT_EQ(extras.size(), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene(), extras[1]);
}

TEST_F(SequenceTest, LoadSceneAsyncKeepsTheActiveScene) {
    // Remembered before the step runs, since the point is that a background load leaves this scene
    // active.
    Scene* before = &SceneManager::EnsureActiveScene();
    auto step = std::make_unique<DefaultTemplate::LoadSceneAsync>();
    step->_scene = "Extra";
    MakePlayer(Steps(std::move(step), std::make_unique<RecordingStep>(&journal, "after")));
    Frames(4);
    EXPECT_NE(SceneManager::GetSceneByName("Extra"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene(), before);
    EXPECT_EQ(enginetest::CountOf(journal, "after.Init"), 1u);
}

TEST_F(SequenceTest, UnLoadSceneAsyncEndsAfterOneFrame) {
    // The player lives in the first (active) scene, not in the one it unloads.
    SceneManager::EnsureActiveScene();
    SceneManager::LoadScene("Extra");
    // Lets the load go through, so that the step has a scene to unload.
    Frames(1);
    auto unload = std::make_unique<DefaultTemplate::UnLoadSceneAsync>();
    unload->_scene = "Extra";
    MakePlayer(Steps(std::make_unique<RecordingStep>(&journal, "before"), std::move(unload),
                     std::make_unique<RecordingStep>(&journal, "after")));
    Frames(4);
    ASSERT_EQ(enginetest::CountOf(journal, "after.Init"), 1u);
    // If neither entry is found, the difference is 0 and the check for 1 still fails.
    std::int64_t before = -1, after = -1;
    for (const auto& e : journal) {
        if (e.rfind("before.End@", 0) == 0) before = std::stoll(e.substr(11));
        if (e.rfind("after.Do@", 0) == 0) after = std::stoll(e.substr(9));
    }
    EXPECT_EQ(after - before, 1);
    EXPECT_EQ(SceneManager::GetSceneByName("Extra"), nullptr);
}

TEST_F(SequenceTest, SetActiveObjectAppliesInArrayOrder) {
    Scene& scene = SceneManager::EnsureActiveScene();
    for (const char* name : {"A", "B", "C"}) {
        GameObject* o = GameObject::Create(name, scene);
        o->AddComponent<ActivationProbe>(&journal, name);
        o->SetActive(false);
    }
    Frames(1);
    // Drops what the probes recorded during set-up, leaving only the entries caused by the step.
    journal.clear();
    auto step = std::make_unique<DefaultTemplate::SetActiveObject>();
    // Differs from the creation order A, B, C, so the expected journal can't come about by walking
    // the scene.
    step->_objects = {"C", "A", "B"};
    step->_setActive = true;
    MakePlayer(Steps(std::move(step)));
    Frames(2);
    EXPECT_EQ(journal, (Journal{"C.on", "A.on", "B.on"}));
}

TEST_F(SequenceTest, ShowPrivacyPolicyPassesAfterOneFrameWhenConsentWasGiven) {
    // Saved before the player exists, so the step finds the consent already given and no Accept
    // call is needed.
    Modules::Saves::Saves::PrivacyPolicy().SetValue(1);
    auto [view, consent] = PlayConsentStep();
    Frames(1); // the player starts and the step begins
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(enginetest::CountOf(journal, "next.Init"), 1u);
    EXPECT_FALSE(view->activeSelf()) << "consent given earlier: nothing is shown";
    (void)consent;
}

TEST_F(SequenceTest, ShowPrivacyPolicyWaitsForConsent) {
    // The run's own answer is the default; here the player is asked.
    PrivacyPolicyComponent::SetConsentMode(PrivacyPolicyComponent::ConsentMode::Ask);
    // The consent mode is static and would leak into other tests. Restoring it in a destructor
    // also covers an early exit, and the frame rate is saved here before the next statement
    // changes it.
    struct RestoreMode {
        int rate = platform::Time::targetFrameRate();
        ~RestoreMode() {
            PrivacyPolicyComponent::SetConsentMode(PrivacyPolicyComponent::ConsentMode::Accept);
            platform::Time::SetTargetFrameRate(rate);
        }
    } restore;
    platform::Time::SetTargetFrameRate(300);
    auto [view, consent] = PlayConsentStep();
    // With saved consent, two frames were enough to reach the next step. After thirty the journal
    // is still empty, so the step really is waiting.
    Frames(30);
    EXPECT_TRUE(view->activeSelf());
    EXPECT_TRUE(journal.empty());
    Frames(10);
    EXPECT_EQ(platform::Time::targetFrameRate(), 60) << "a still view waits at the game's rate";
    consent->Accept();
    Frames(2);
    EXPECT_EQ(enginetest::CountOf(journal, "next.Init"), 1u);
    EXPECT_EQ(Modules::Saves::Saves::PrivacyPolicy().Value(), 1);
    EXPECT_EQ(platform::Time::targetFrameRate(), 300) << "loading goes on at its own rate";
}

TEST_F(SequenceTest, UnloadingTheLoadingSceneMidListStopsLaterSteps) {
    SceneManager::LoadScene("Loading");
    Frames(1);
    Scene* loading = SceneManager::GetSceneByName("Loading");
    ASSERT_NE(loading, nullptr);
    auto unload = std::make_unique<DefaultTemplate::UnLoadSceneAsync>();
    unload->_scene = "Loading";
    // Built by hand because MakePlayer uses the active scene, while this player has to live in the
    // scene that its own first step unloads.
    auto* player = GameObject::Create("Player", *loading)->AddComponent<LoadingSequence>();
    player->_sequences =
        Steps(std::move(unload), std::make_unique<RecordingStep>(&journal, "late"));
    Frames(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(SceneManager::GetSceneByName("Loading"), nullptr);
    // Losing its scene ends the sequence quietly, unlike an unknown scene name, which counts as an
    // exception in the next test.
    EXPECT_EQ(Engine::ExceptionCount(), 0);
}

TEST_F(SequenceTest, UnknownSceneStopsTheSequenceWithAnErrorNamingIt) {
    // Created before the frames run, so that it catches the error logged by the step.
    LogCapture log;
    MakePlayer(Steps(Load("NoSuchScene"), std::make_unique<RecordingStep>(&journal, "late")));
    Frames(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains("NoSuchScene"));
    EXPECT_GE(Engine::ExceptionCount(), 1);
}

TEST(SequenceContent, StepsReadFromTheRegistryByTypeName) {
    // Comes before the reading, because the "$type" names are looked up among the registered
    // steps.
    DefaultTemplate::RegisterSteps();
    nlohmann::json json = nlohmann::json::parse(R"({"sequences": [
        {"$type": "DefaultTemplate.WaitForSecond", "time": 2},
        {"$type": "DefaultTemplate.LoadScene", "scene": "Main"},
        {"$type": "DefaultTemplate.SetActiveObject", "objects": ["A/B"], "setActive": true}]})");
    ContentReader reader(json, "test.json");
    std::vector<std::unique_ptr<ISequence>> steps;
    reader.Field("sequences", steps);
    ASSERT_EQ(steps.size(), 3u);
    // A cast to a reference throws std::bad_cast when the type is wrong, so a mix-up fails the
    // test instead of dereferencing null.
    EXPECT_EQ(dynamic_cast<DefaultTemplate::WaitForSecond&>(*steps[0])._time, 2);
    EXPECT_EQ(dynamic_cast<DefaultTemplate::LoadScene&>(*steps[1])._scene, "Main");
    auto& set = dynamic_cast<DefaultTemplate::SetActiveObject&>(*steps[2]);
    EXPECT_EQ(set._objects, std::vector<std::string>{"A/B"});
    EXPECT_TRUE(set._setActive);

    // An unregistered type name must throw, not be skipped: a skipped step would silently shorten
    // the loading sequence.
    nlohmann::json bad = nlohmann::json::parse(R"({"sequences": [{"$type": "Nope"}]})");
    ContentReader badReader(bad, "bad.json");
    std::vector<std::unique_ptr<ISequence>> none;
    EXPECT_THROW(badReader.Field("sequences", none), ContentError);
}
