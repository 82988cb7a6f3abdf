// The frame passes walk kept lists of the components that have work; these cases change the
// lists from inside a pass and check that who is called, and in what order, is what a walk over
// every object would give.
#include "EngineTestKit.h"

#include "platform/lifecycle.h"
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace enginetest;
using platform::Component;
using platform::GameObject;

namespace {

// Runs `act` in its Update once, on the frame it is armed for.
class Actor : public Component {
public:
    Actor(Journal* journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
    void Update() override {
        _journal->push_back(_tag + ".Update");
        if (act) std::exchange(act, nullptr)();
    }
    std::function<void()> act;

private:
    Journal* _journal;
    std::string _tag;
};

class OnlyLate : public Component {
public:
    void LateUpdate() override {}
};

class PrivateUpdate : public Component {
public:
    explicit PrivateUpdate(int* calls) : _calls(calls) {}

private:
    void Update() override { ++*_calls; }
    int* _calls;
};

class DerivedFromPrivate : public PrivateUpdate {
public:
    using PrivateUpdate::PrivateUpdate;
};

} // namespace

TEST(FramePasses, HookMaskFollowsTheOverridesOfTheConcreteType) {
    using platform::detail::HookMaskOf;
    static_assert(HookMaskOf<Host>() == 0);
    static_assert(HookMaskOf<OnlyLate>() == platform::detail::HOOK_LATE_UPDATE);
    static_assert(HookMaskOf<Recorder>() == platform::detail::HOOK_ALL);
    // An override the check cannot name still counts, and it is inherited.
    static_assert(HookMaskOf<PrivateUpdate>() & platform::detail::HOOK_UPDATE);
    static_assert(HookMaskOf<DerivedFromPrivate>() & platform::detail::HOOK_UPDATE);

    auto engine = MakeEngine();
    int calls = 0;
    GameObject::Create("a")->AddComponent<DerivedFromPrivate>(&calls);
    engine->RunFrames(3);
    EXPECT_EQ(calls, 3);
}

// Changes made by the component at position 1 of 0..3 during Update: later positions see them
// in the same pass, earlier ones from the next frame on.
TEST(FramePasses, ChangesInsideAPassActOnLaterComponentsOnly) {
    using Objects = std::vector<GameObject*>;
    using Actors = std::vector<Actor*>;
    struct Case {
        const char* name;
        std::function<void(Objects&, Actors&)> before; // ahead of the frame
        std::function<void(Objects&, Actors&)> change; // by a1, inside Update
        Journal expected;                              // the Update calls of that frame
    };
    auto nothing = [](Objects&, Actors&) {};
    const std::vector<Case> cases = {
        {"enable a later one",
         [](Objects&, Actors& a) { a[3]->SetEnabled(false); },
         [](Objects&, Actors& a) { a[3]->SetEnabled(true); },
         {"a0.Update", "a1.Update", "a2.Update", "a3.Update"}},
        {"enable an earlier one",
         [](Objects&, Actors& a) { a[0]->SetEnabled(false); },
         [](Objects&, Actors& a) { a[0]->SetEnabled(true); },
         {"a1.Update", "a2.Update", "a3.Update"}},
        {"disable a later one",
         nothing,
         [](Objects&, Actors& a) { a[2]->SetEnabled(false); },
         {"a0.Update", "a1.Update", "a3.Update"}},
        {"deactivate a later object",
         nothing,
         [](Objects& o, Actors&) { o[2]->SetActive(false); },
         {"a0.Update", "a1.Update", "a3.Update"}},
        // The keep scene comes after the first, so the moved object is walked last.
        {"move a later object to a later scene",
         nothing,
         [](Objects& o, Actors&) { platform::SceneManager::KeepAcrossSceneLoads(o[2]); },
         {"a0.Update", "a1.Update", "a3.Update", "a2.Update"}},
        {"move an earlier object to a later scene",
         nothing,
         [](Objects& o, Actors&) { platform::SceneManager::KeepAcrossSceneLoads(o[0]); },
         {"a0.Update", "a1.Update", "a2.Update", "a3.Update", "a0.Update"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Journal journal;
        auto engine = MakeEngine();
        Objects objects;
        Actors actors;
        for (int i = 0; i < 4; ++i) {
            objects.push_back(GameObject::Create("o" + std::to_string(i)));
            actors.push_back(
                objects.back()->AddComponent<Actor>(&journal, "a" + std::to_string(i)));
        }
        engine->RunFrames(2); // every one started
        k.before(objects, actors);
        actors[1]->act = [&] { k.change(objects, actors); };
        journal.clear();
        engine->RunFrame();
        EXPECT_EQ(journal, k.expected);
    }
}

TEST(FramePasses, ComponentsAddedDuringAPassStartNextFrameAndKeepTheirPlace) {
    Journal journal; // outlives the engine, whose teardown still writes to it
    auto engine = MakeEngine();
    GameObject* first = GameObject::Create("first");
    Actor* a = first->AddComponent<Actor>(&journal, "a");
    GameObject* last = GameObject::Create("last");
    last->AddComponent<Recorder>(&journal, "last");
    engine->RunFrames(2);
    a->act = [&] { first->AddComponent<Recorder>(&journal, "added"); };
    journal.clear();
    engine->RunFrame();
    EXPECT_EQ(CountOf(journal, "added.Update"), 0u) << "not started yet";
    journal.clear();
    engine->RunFrame();
    // Object order first, then component order: the added one runs before the later object.
    Journal updates;
    for (const auto& e : journal)
        if (e.ends_with(".Update")) updates.push_back(e);
    EXPECT_EQ(updates, (Journal{"a.Update", "added.Update", "last.Update"}));
}

TEST(FramePasses, SteadyFramesDoNotRebuildTheLists) {
    Journal journal; // outlives the engine, whose teardown still writes to it
    auto engine = MakeEngine();
    for (int i = 0; i < 50; ++i) GameObject::Create("r")->AddComponent<Recorder>(&journal, "r");
    for (int i = 0; i < 50; ++i) GameObject::Create("h")->AddComponent<Host>();
    engine->RunFrames(3);
    const auto before = platform::detail::Lifecycle::PassRebuildCount();
    engine->RunFrames(100);
    EXPECT_EQ(platform::detail::Lifecycle::PassRebuildCount(), before);
}
