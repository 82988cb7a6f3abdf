// Floating money labels: their text, the running sum, and their trip back to the pool.
#include "core/Pool.h"
#include "core/PoolManager.h"
#include "platform/world_label.h"
#include "support/UiDriver.h"
#include "ui/GameWorld.h"
#include "ui/MoneyRecievedObject.h"

using MoneyRecievedObjectTest = uitest::GameWorld;

namespace {
// Looks the name up first, so later tests and cases reuse the registered template. A template that
// is found is returned without a check of its T, so each label type needs a name of its own. The
// visible label sits on the child Rotating, which is the part that rises while the root stays the
// pooled object.
template <class T>
const platform::Template& LabelTemplate(const char* name) {
    if (auto* t = platform::Template::Find(name)) return *t;
    return platform::Template::Register(name, [](platform::GameObject& root) {
        auto* child = platform::GameObject::Create("Rotating", root.transform());
        auto* label = child->AddComponent<platform::WorldLabel>();
        root.AddComponent<T>(label, &child->transform(), MoneyRiseClip{0.9f, 1.5f});
    });
}
} // namespace

TEST_F(MoneyRecievedObjectTest, LabelsShowTheSumOrCrit) {
    auto* normal = PoolManager::Instance()->GetObject<MoneyRecievedObject>(
        LabelTemplate<MoneyRecievedObject>("TestMoneyLabel"));
    auto* crit = PoolManager::Instance()->GetObject<MoneyRecievedCritObject>(
        LabelTemplate<MoneyRecievedCritObject>("TestCritLabel"));
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(crit, nullptr);
    auto text = [](MoneyRecievedObject* o) {
        return std::string(o->gameObject().GetComponentInChildren<platform::WorldLabel>()->text());
    };
    normal->Initialize(0.0, false);
    EXPECT_EQ(text(normal), "0.00$");
    // Add accumulates: 0 + 1500 + 250 = 1750, shown as 1.75k$.
    normal->Add(1500.0);
    normal->Add(250.0);
    EXPECT_EQ(normal->CurrentMoney(), 1750.0);
    EXPECT_EQ(text(normal), "1.75k$");
    EXPECT_EQ(normal->LastTrigger(), "Add");
    crit->Initialize(10.0, true);
    EXPECT_EQ(text(crit), "CRIT!");
    // A crit label keeps its fixed text whatever amount is added.
    crit->Add(99.0);
    EXPECT_EQ(text(crit), "CRIT!");
}

TEST_F(MoneyRecievedObjectTest, ReleaseRisesThenReturnsToThePoolAfterItsClip) {
    struct Case {
        const char* name;
        bool crit;
        float wait;
    };
    // Both templates use the same 0.9 s clip. The normal label waits 0.9 / 0.9 = 1.0 s, while the
    // crit label's 0.8 s does not follow from the clip.
    const Case cases[] = {{"normal waits the clip length / 0.9", false, 1.0f},
                          {"crit waits 0.8 s", true, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Template& t = c.crit
                                          ? LabelTemplate<MoneyRecievedCritObject>("TestCritLabel")
                                          : LabelTemplate<MoneyRecievedObject>("TestMoneyLabel");
        auto* label = PoolManager::Instance()->GetObject<MoneyRecievedObject>(t);
        ASSERT_NE(label, nullptr);
        label->Initialize(0.0, c.crit);
        label->Add(5.0);
        int released = 0;
        // The callback runs later, inside AdvanceSeconds, and captures locals by reference, so the
        // release must finish within this loop pass.
        label->Release([&](MoneyRecievedObject* o) {
            EXPECT_EQ(o, label);
            ++released;
        });
        EXPECT_EQ(label->LastTrigger(), "Start");
        // The checks lie 0.05 s either side of the wait: 0.95 and 1.05 s for normal, 0.75 and 0.85
        // s for crit.
        testsupport::AdvanceSeconds(c.wait - 0.05f);
        EXPECT_EQ(released, 0);
        auto* rotating = label->transform().Find("Rotating");
        EXPECT_GT(rotating->localPosition().y, 0.0f);
        testsupport::AdvanceSeconds(0.1f);
        EXPECT_EQ(released, 1);
        EXPECT_FALSE(label->gameObject().activeSelf());
        // The offset and alpha are back at their start values, so the next user of the pooled
        // label does not get a raised or faded one.
        EXPECT_EQ(rotating->localPosition(), platform::Vector3(0.0f));
        EXPECT_FLOAT_EQ(rotating->gameObject().GetComponent<platform::WorldLabel>()->color.a, 1.0f);
    }
}
