// GameObject lifecycles: weak references, activation, deferred Awake, Start before Update,
// component lookup and end-of-frame destruction.
#include "platform/object.h"

#include "platform/EngineTestKit.h"
#include "platform/object_template.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace enginetest;

TEST(GameObject, RefReadsNullOnlyAfterTheEndOfFrameDestroy) {
    // Declared before the engine so that it is destroyed after it. The recorders are handed its
    // address, and a callback during engine teardown must not write to a dead journal.
    Journal j;
    auto engine = MakeEngine();
    GameObject* o = GameObject::Create("o");
    auto* rec = o->AddComponent<Recorder>(&j, "o");
    Ref<GameObject> objRef(o);
    Ref<Recorder> compRef(rec);
    // A reference to a derived component converts to one of its base type and must go null
    // together with it.
    Ref<Component> baseRef = compRef;
    Destroy(o);
    Destroy(o); // twice is harmless
    EXPECT_TRUE(objRef) << "destruction waits for the end of the frame";
    // The object is still updated in this frame and destroyed at its end, so all three references
    // turn null at once. OnDestroy runs once despite the two requests.
    engine->RunFrame();
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(CountOf(j, "o.OnDestroy"), 1u);
    EXPECT_EQ(CountOf(j, "o.Update"), 1u) << "the frame of the request still updates it";

    // A new object reusing the slot does not revive the old reference.
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(objRef);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST(GameObject, StartRunsOnceInTheNextFrameBeforeUpdate) {
    Journal j;
    auto engine = MakeEngine();
    GameObject::Create("o")->AddComponent<Recorder>(&j, "o");
    // On an active object both callbacks run inside AddComponent, before any frame. Start is the
    // one that waits.
    EXPECT_EQ(j, (Journal{"o.Awake", "o.OnEnable"}));
    engine->RunFrames(2);
    EXPECT_EQ(CountOf(j, "o.Start"), 1u);
    // Entries 0 and 1 are Awake and OnEnable, so the first frame must add Start at 2 and Update at
    // 3. The second frame adds no further Start.
    EXPECT_EQ(j[2], "o.Start");
    EXPECT_EQ(j[3], "o.Update");
}

TEST(GameObject, ActivationDrivesEnableDisableOverTheSubtree) {
    Journal j;
    auto engine = MakeEngine();
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    parent->AddComponent<Recorder>(&j, "p");
    auto* childRec = child->AddComponent<Recorder>(&j, "c");
    // Drops the creation callbacks, so the comparisons below see only what activation causes.
    j.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // Deactivating the parent leaves the child's own flag set, which is what lets the child come
    // back with the parent.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(j, (Journal{"p.OnDisable", "c.OnDisable"}));
    j.clear();
    engine->RunFrame();
    EXPECT_TRUE(j.empty()) << "inactive objects get no callbacks";

    // A component added to an inactive object waits for activation to awake.
    auto* late = child->AddComponent<Recorder>(&j, "late");
    EXPECT_TRUE(j.empty());
    // The child is already inactive, so this logs nothing now. Its effect shows on reactivation,
    // where "c.OnEnable" is absent from the journal.
    childRec->SetEnabled(false);
    parent->SetActive(true);
    // Only "late" awakes here, as the parent's recorder did so when it was added. Start does not
    // appear because no frame has run since.
    EXPECT_EQ(j, (Journal{"p.OnEnable", "late.Awake", "late.OnEnable"}));
    EXPECT_FALSE(childRec->isActiveAndEnabled());
    EXPECT_TRUE(late->isActiveAndEnabled());
}

TEST(GameObject, GetComponentsInChildrenSkipsInactiveUnlessAsked) {
    Journal j;
    auto engine = MakeEngine();
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    GameObject* bChild = GameObject::Create("b1", b->transform());
    root->AddComponent<Recorder>(&j, "root");
    a->AddComponent<Recorder>(&j, "a");
    bChild->AddComponent<Recorder>(&j, "b1");
    b->SetActive(false);
    // The search includes the object it starts from: root and a make 2. Passing true adds b1,
    // which is hidden only because its parent b is inactive.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 3u);
    EXPECT_EQ(a->GetComponent<Host>(), nullptr);
    // A lookup by base type accepts a component of a derived class.
    EXPECT_NE(a->GetComponent<Component>(), nullptr);
}

TEST(GameObject, TemplateInstancesAwakeOnceTheTreeIsBuilt) {
    Journal j;
    auto engine = MakeEngine();
    // The builder keeps a reference to the journal, so the journal must outlive every Instantiate
    // of this template.
    const Template& t = Template::Register("Crate", [&j](GameObject& root) {
        root.AddComponent<Recorder>(&j, "root");
        j.push_back("built root");
        GameObject::Create("lid", root.transform())->AddComponent<Recorder>(&j, "lid");
        root.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    });
    // Registering a taken name returns the existing template and ignores the new builder. Here
    // that builder is null, and the instances below still come out complete.
    EXPECT_EQ(&Template::Register("Crate", nullptr), &t) << "the first registration stays";
    EXPECT_EQ(Template::Find("Crate"), &t);

    GameObject* parent = GameObject::Create("shelf");
    parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
    GameObject* copy = Instantiate(t, &parent->transform());
    EXPECT_EQ(copy->name(), "Crate");
    // The root's recorder is added before "built root" is written, yet its Awake comes after.
    // Callbacks are held back until the builder returns, then run parent before child.
    EXPECT_EQ(j,
              (Journal{"built root", "root.Awake", "root.OnEnable", "lid.Awake", "lid.OnEnable"}));
    // The builder's local offset is applied under the shelf: 10 + 1, 0 + 2, 0 + 3.
    EXPECT_EQ(copy->transform().position(), Vector3(11.0f, 2.0f, 3.0f));
    // A position passed in replaces the one the builder set, so (1, 2, 3) leaves no trace.
    GameObject* placed = Instantiate(t, nullptr, {5.0f, 5.0f, 5.0f});
    EXPECT_EQ(placed->transform().position(), Vector3(5.0f, 5.0f, 5.0f));
}
