// Scene registration, additive loads and unloads, the active scene and the end-of-frame
// completion order.
#include "platform/scene.h"

#include "platform/EngineTestKit.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace enginetest;

namespace {

// Registers scenes whose build callbacks and components write to a journal, then checks the order
// in which loads and unloads take effect. A load or unload call only queues an operation, and
// RunFrame completes it at the end of the frame. The callbacks reach the journal through this
// pointer when they run, not when they are registered. Each test that uses recording scenes
// therefore sets it to its own journal before stepping the engine.
Journal* gJournal = nullptr;

// The callback runs later, during the load, so it captures the name by value. Objects created in
// it without a parent must land in the scene being built, even if another scene is active.
void RegisterRecordingScene(const std::string& name) {
    SceneManager::Register(name, [name](Scene& scene) {
        gJournal->push_back(name + ".build");
        GameObject* root = GameObject::Create(name + "-root");
        EXPECT_EQ(root->scene(), &scene);
        root->AddComponent<Recorder>(gJournal, name);
        GameObject* child = GameObject::Create(name + "-child", root->transform());
        child->AddComponent<Recorder>(gJournal, name + "-child");
        gJournal->push_back(name + ".built");
    });
}

Routine Forever(bool* destroyed) {
    DestroyFlag guard(destroyed);
    while (true) co_await NextFrame();
}

} // namespace

TEST(SceneManager, LoadCompletesAtEndOfFrameInContractOrder) {
    Journal j;
    auto engine = MakeEngine();
    gJournal = &j;
    RegisterRecordingScene("A");
    SceneManager::sceneLoaded.Add(&j, "loaded",
                                  [&j](Scene* s) { j.push_back("sceneLoaded " + s->name()); });
    auto op = SceneManager::LoadScene("A");
    ASSERT_TRUE(op);
    // Adding the callback after the request is early enough, because the load cannot complete
    // before RunFrame.
    op->AddCompleted([&j](AsyncOperation& o) { j.push_back("completed " + o.sceneName()); });
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr) << "not before the end of the frame";
    engine->RunFrame();
    EXPECT_TRUE(op->isDone());
    ASSERT_NE(op->scene(), nullptr);
    // The whole scene is built before any Awake. Then each object gets Awake and OnEnable
    // together, parent before child, followed by the global event and the operation's own
    // callback. Start waits for the next frame.
    EXPECT_EQ(j, (Journal{"A.build", "A.built", "A.Awake", "A.OnEnable", "A-child.Awake",
                          "A-child.OnEnable", "sceneLoaded A", "completed A"}));
    j.clear();
    engine->RunFrame();
    EXPECT_EQ(j.front(), "A.Start");
    // The event is static and its handler refers to the local journal, so it has to be removed
    // before the journal goes out of scope.
    SceneManager::sceneLoaded.RemoveAll(&j);
}

TEST(SceneManager, AdditiveLoadsKeepTheFirstActiveAndIterateInLoadOrder) {
    Journal j;
    auto engine = MakeEngine();
    gJournal = &j;
    RegisterRecordingScene("A");
    RegisterRecordingScene("B");
    // B is requested first, so it takes index 0 and becomes the active scene.
    auto async = SceneManager::LoadSceneAsync("B");
    SceneManager::LoadScene("A");
    engine->RunFrame();
    EXPECT_TRUE(async->isDone());
    ASSERT_EQ(SceneManager::sceneCount(), 2u);
    EXPECT_EQ(SceneManager::GetSceneAt(0)->name(), "B");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("A")));
    EXPECT_EQ(GameObject::Create("new")->scene()->name(), "A");
    j.clear();
    // A is active by now, yet B still updates first: the order follows loading, not the active
    // scene.
    engine->RunFrames(2);
    std::vector<std::string> updates;
    for (const auto& e : j) {
        if (e.ends_with(".Update")) updates.push_back(e);
    }
    EXPECT_EQ(updates, (std::vector<std::string>{"B.Update", "B-child.Update", "A.Update",
                                                 "A-child.Update", "B.Update", "B-child.Update",
                                                 "A.Update", "A-child.Update"}));
}

TEST(SceneManager, TwoLoadsOfOneSceneMakeTwoCopies) {
    Journal j;
    auto engine = MakeEngine();
    gJournal = &j;
    RegisterRecordingScene("A");
    auto first = SceneManager::LoadScene("A");
    auto second = SceneManager::LoadScene("A");
    engine->RunFrame();
    ASSERT_EQ(SceneManager::sceneCount(), 2u);
    EXPECT_NE(first->scene(), second->scene());
    EXPECT_NE(first->scene()->handle(), second->scene()->handle());
}

TEST(SceneManager, UnregisteredNameIsReported) {
    auto engine = MakeEngine();
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadScene("NoSuchScene"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchScene"), nullptr);
    // Counts one report for each of the two load calls. The unload comes after this check and is
    // not part of it.
    EXPECT_EQ(log.Count("NoSuchScene"), 2u);
    EXPECT_EQ(SceneManager::UnloadScene("NoSuchScene"), nullptr);
}

TEST(SceneManager, UnloadDestroysObjectsAndStopsRoutines) {
    Journal j;
    auto engine = MakeEngine();
    gJournal = &j;
    RegisterRecordingScene("A");
    RegisterRecordingScene("B");
    SceneManager::LoadScene("A");
    SceneManager::LoadScene("B");
    engine->RunFrames(2);
    Scene* a = SceneManager::GetSceneByName("A");
    GameObject* root = a->GetRootGameObjects().at(0);
    // Refs turn false when their target is destroyed, while the raw pointers would dangle after
    // the unload.
    Ref<GameObject> rootRef(root);
    Ref<Scene> sceneRef(a);
    bool routineDestroyed = false;
    root->GetComponent<Recorder>()->StartRoutine(Forever(&routineDestroyed));
    GameObject* kept = GameObject::Create("kept", *a);
    // This object was created in A, so without this call it would go away with that scene.
    SceneManager::KeepAcrossSceneLoads(kept);
    Ref<GameObject> keptRef(kept);

    j.clear();
    auto op = SceneManager::UnloadSceneAsync("A");
    ASSERT_TRUE(op);
    engine->RunFrame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(routineDestroyed);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(sceneRef);
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B") << "the next scene takes over";
    EXPECT_EQ(CountOf(j, "A.OnDisable"), 1u);
    EXPECT_EQ(CountOf(j, "A.OnDestroy"), 1u);
    EXPECT_EQ(CountOf(j, "A-child.OnDestroy"), 1u);
    EXPECT_EQ(CountOf(j, "B.OnDestroy"), 0u);
}

TEST(SceneManager, ObjectsMadeWithoutAnySceneGetOne) {
    auto engine = MakeEngine();
    GameObject* o = GameObject::Create("loose");
    ASSERT_NE(o->scene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene(), o->scene());
}

TEST(SceneManager, EngineTeardownDisablesEveryObjectOfAManyRootedScene) {
    Journal j;
    {
        // The inner scope destroys the engine while the journal is still alive, so the teardown
        // callbacks can be counted afterwards.
        auto engine = MakeEngine();
        // With many roots of the same name, a teardown that skipped entries while the list shrinks
        // would miss the exact count.
        for (int i = 0; i < 1500; ++i) GameObject::Create("Root")->AddComponent<Recorder>(&j, "r");
    }
    EXPECT_EQ(CountOf(j, "r.OnDisable"), 1500u);
    EXPECT_EQ(CountOf(j, "r.OnDestroy"), 1500u);
}
