// The drawing side of a running passage: a headless passage carries no renderer and no text,
// a drawn one shows its piers, its vessel's body (the new one after a stage change), its
// passengers as capsules in their colours that hop or sit, and each unloading as a rising sum.
#include "transport/PassageFixture.h"

#include "crowds/Passenger.h"
#include "crowds/PassengerInternal.h"
#include "crowds/PassengerView.h"
#include "crowds/PeopleReciever.h"
#include "platform/mesh_renderer.h"
#include "platform/object.h"
#include "platform/palette.h"
#include "platform/world_label.h"
#include "transport/TransportBody.h"
#include "transport/TransportBodyController.h"
#include "transport/views/TransportView.h"
#include "ui/MoneyRecievedObject.h"

#include <glm/glm.hpp>

#include <cmath>

using passagetest::PassageFixture;

namespace {

// One matching vertex is enough, so a mesh of several colours can match several times over. The
// wanted colour goes through ColorByte so that both sides are compared as bytes. Alpha is ignored,
// and an empty mesh matches nothing.
bool HasColour(const platform::Mesh& mesh, platform::Color c) {
    for (const platform::MeshVertex& v : mesh.vertices) {
        if (v.r == platform::ColorByte(c.r) && v.g == platform::ColorByte(c.g) &&
            v.b == platform::ColorByte(c.b))
            return true;
    }
    return false;
}

// Walks up the parents and compares addresses. A transform counts as being under itself, so a
// renderer placed directly on the root is found too.
bool Under(const platform::Transform& t, const platform::Transform& root) {
    for (const platform::Transform* p = &t; p != nullptr; p = p->parent())
        if (p == &root) return true;
    return false;
}

// Drawn renderers below `root` (active in the hierarchy, not being destroyed).
std::vector<const platform::MeshRenderer*> DrawnUnder(const platform::Transform& root) {
    std::vector<const platform::MeshRenderer*> out;
    // All() is not limited to one passage, so each renderer is filtered by its place in the
    // hierarchy.
    for (const platform::MeshRenderer* r : platform::MeshRenderer::All()) {
        if (r->gameObject().activeInHierarchy() && !r->gameObject().IsDestroyRequested() &&
            Under(r->transform(), root))
            out.push_back(r);
    }
    return out;
}

platform::Color Hex(const char* hex) {
    platform::Color c;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns a colour. After a bad string the test is marked failed and goes on
    // with whatever c holds.
    EXPECT_TRUE(platform::Palette::ParseHex(hex, c)) << hex;
    return c;
}

// The floating text showing `money`, if one is out of its pool.
const MoneyRecievedObject* TextShowing(double money) {
    for (const platform::WorldLabel* label : platform::WorldLabel::All()) {
        if (!label->gameObject().activeInHierarchy()) continue;
        // The label sits on a child of the money object, so the component is looked up on its
        // parent. Labels with no parent, or with another kind of parent, are passed over.
        const auto* text =
            label->transform().parent()
                ? label->transform().parent()->gameObject().GetComponent<MoneyRecievedObject>()
                : nullptr;
        // The tolerance grows with the sum: for 1,000,000 it is 0.001. For a sum of zero it is
        // zero, so only an exact match counts.
        if (text != nullptr && std::abs(text->CurrentMoney() - money) <= 1e-9 * money) return text;
    }
    return nullptr;
}

// Sets the drawing choice for one test and clears it in the destructor, which also runs when an
// ASSERT leaves the test early. Declare it before the fixture, so that the choice is in force
// before the passage is built and until the passage is gone.
struct ViewScope {
    explicit ViewScope(bool drawn) { TransportView::SetDrawn(drawn); }
    ~ViewScope() { TransportView::SetDrawn(std::nullopt); }
};

} // namespace

TEST(TransportView, HeadlessPassageHasNoRendererNorText) {
    ViewScope scope(false);
    PassageFixture f;
    f.Activate();
    TransportComponent* t = f.AddVehicle(0);
    platform::Transform& root = f.passage->transform();
    EXPECT_EQ(root.Find("PierRecieveDeck"), nullptr) << "no dressing when nobody draws";
    // Through boarding, a crossing and an unloading: nothing of the vessel, its passengers or
    // its sums is ever drawn.
    for (int second = 0; second < 20; ++second) {
        f.RunSeconds(1.0);
        SCOPED_TRACE(testing::Message() << "at " << second << " s");
        EXPECT_TRUE(DrawnUnder(t->transform()).empty());
        EXPECT_TRUE(DrawnUnder(f.Crowd()->transform()).empty());
        // Other labels are allowed here; only those whose parent is a money text are not.
        for (const platform::WorldLabel* label : platform::WorldLabel::All()) {
            const platform::Transform* up = label->transform().parent();
            EXPECT_TRUE(up == nullptr ||
                        up->gameObject().GetComponent<MoneyRecievedObject>() == nullptr);
        }
    }
    for (Passenger* p : f.Crowd()->Passengers())
        EXPECT_EQ(p->GetComponent<PassengerView>(), nullptr);
    // Sums are entered in the ledger even when nothing is drawn. Without this check the test would
    // also pass on a run that never reached an unloading, where no text could be expected.
    EXPECT_FALSE(f.ledger.labels.empty()) << "the run must include an unloading";
}

TEST(TransportView, DrawnPassageShowsPiersBodyAndPassengersInTheirColours) {
    ViewScope scope(true);
    PassageFixture f;
    f.Activate();
    TransportComponent* t = f.AddVehicle(0);
    f.RunSeconds(0.5);
    platform::Transform& root = f.passage->transform();
    for (const char* pier : {"PierRecieveDeck", "PierReleaseDeck"}) {
        const platform::Transform* deck = root.Find(pier);
        ASSERT_NE(deck, nullptr) << pier;
        EXPECT_EQ(DrawnUnder(*deck).size(), 1u) << pier;
    }
    // The first stage: one hull-red body and its shadow, following the vessel.
    const std::vector<const platform::MeshRenderer*> body = DrawnUnder(t->transform());
    ASSERT_EQ(body.size(), 2u);
    int hulls = 0, shadows = 0;
    for (const platform::MeshRenderer* r : body) {
        shadows += r->material == platform::MaterialKind::Shadow ? 1 : 0;
        // Counted separately from the shadow, so that two renderers of the same kind would fail
        // although the total is right.
        hulls += HasColour(*r->mesh, Hex("#E4483C")) ? 1 : 0;
        EXPECT_FALSE(r->isStatic) << "a vessel's renderer moves with it";
    }
    EXPECT_EQ(hulls, 1);
    EXPECT_EQ(shadows, 1);
    // Every waiting group: four capsules, each in its own figure's colour.
    const auto& crowd = f.Crowd()->Passengers();
    ASSERT_FALSE(crowd.empty());
    for (Passenger* p : crowd) {
        auto* view = p->GetComponent<PassengerView>();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->CapsuleCount(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const auto* r = view->Capsule(i)->gameObject().GetComponent<platform::MeshRenderer>();
            ASSERT_NE(r, nullptr);
            // Capsule i belongs to figure i of the same passenger, so the two lists must keep the
            // same order.
            EXPECT_TRUE(HasColour(*r->mesh, p->PassengerInternals()[i]->_color));
        }
    }
}

TEST(TransportView, StandingFiguresHopUprightAndSeatedOnesSitLower) {
    ViewScope scope(true);
    PassageFixture f;
    f.Activate();
    TransportComponent* t = f.AddVehicle(0);
    auto* reciever = t->GetComponent<PeopleReciever>();
    bool sawHop = false, sawSeated = false;
    // Ends as soon as both a hop and a seated figure have been seen, and after 1800 frames at the
    // latest. The two checks after the loop then tell which one never came.
    for (int frame = 0; frame < 60 * 30 && !(sawHop && sawSeated); ++frame) {
        f.engine->RunFrames(1);
        const auto check = [&](Passenger* p) {
            auto* view = p->GetComponent<PassengerView>();
            ASSERT_NE(view, nullptr);
            for (std::size_t i = 0; i < view->CapsuleCount(); ++i) {
                const platform::Matrix4 m = view->Capsule(i)->localToWorldMatrix();
                // The length of a matrix column is the scale along that local axis, parents
                // included: column 1 is the capsule's height, column 2 its depth.
                const float up = glm::length(glm::vec3(m[1]));
                const float depth = glm::length(glm::vec3(m[2]));
                if (p->IsSitting()) {
                    EXPECT_NEAR(up, PassengerView::SEATED_SCALE, 1e-4f);
                    sawSeated = true;
                } else {
                    // The figure carries its hop as a scale along its own z, while the capsule
                    // shows it along y. Copying the scale axis for axis would stretch the depth
                    // instead, which the check on depth catches.
                    const float bounce = p->PassengerInternals()[i]->transform().localScale().z;
                    EXPECT_NEAR(up, bounce, 1e-4f);
                    EXPECT_NEAR(depth, 1.0f, 1e-4f) << "the hop must not stretch the figure";
                    // A figure at rest has a bounce of about 1, so only a stretch of more than one
                    // percent counts as a hop.
                    sawHop = sawHop || bounce > 1.01f;
                }
            }
        };
        for (Passenger* p : f.Crowd()->Passengers()) check(p);
        // Seated passengers are read from the vessel's receiver and waiting ones from the crowd,
        // so both lists are needed to see both poses.
        for (Passenger* p : reciever->SeatedPassengers()) check(p);
    }
    EXPECT_TRUE(sawHop);
    EXPECT_TRUE(sawSeated);
}

TEST(TransportView, EachUnloadingShowsItsSumThenRisesAndGoesBackToThePool) {
    ViewScope scope(true);
    PassageFixture f;
    f.sources.critChance = 0.6f;
    // The first draw, 0.5, is under the chance of 0.6 and gives a critical item; 0.99 is over it
    // and gives an ordinary one.
    f.sources.draws = {0.5f, 0.99f, 0.99f, 0.99f};
    f.Activate();
    f.AddVehicle(0);
    // Number of ledger labels already checked, and so also the index of the next one to check.
    std::size_t seen = 0;
    bool sawCrit = false;
    const MoneyRecievedObject* rising = nullptr;
    // The time limit ends a run that stalls; the check for two labels after the loop then reports
    // it.
    while (f.ledger.labels.size() < 2 && platform::Time::time() < 120.0f) {
        f.engine->RunFrames(1);
        for (const platform::WorldLabel* label : platform::WorldLabel::All()) {
            // Searched on every frame, before the early continue below, because "CRIT!" need not
            // be showing on the frame in which a sum is credited.
            sawCrit =
                sawCrit || (label->gameObject().activeInHierarchy() && label->text() == "CRIT!");
        }
        if (f.ledger.labels.size() == seen) continue;
        // The frame a label is credited its text shows the credited sum and starts rising.
        const double credit = f.ledger.labels[seen++].credit;
        rising = TextShowing(credit);
        ASSERT_NE(rising, nullptr) << "no text shows the credited " << credit;
        EXPECT_TRUE(rising->IsRising());
        const auto* label = rising->gameObject().GetComponentInChildren<platform::WorldLabel>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().back(), '$');
    }
    ASSERT_EQ(f.ledger.labels.size(), 2u);
    EXPECT_TRUE(sawCrit) << "a critical item shows \"CRIT!\"";
    f.RunSeconds(1.5);
    // The text is switched off and kept in its pool, not destroyed, so the pointer taken during
    // the loop can still be used here.
    EXPECT_FALSE(rising->gameObject().activeInHierarchy()) << "back in its pool after the rise";
}

TEST(TransportView, StageChangeShowsTheNewBodyOnly) {
    ViewScope scope(true);
    PassageFixture f;
    f.Activate();
    // Level 9 is the last one with the first body; the step to 10 below crosses into the next
    // stage.
    TransportComponent* t = f.AddVehicle(0, 9);
    f.RunSeconds(0.5);
    f.records.front().Level = 10;
    // Changing the record alone notifies nobody, so the event is raised by hand, after the new
    // level is in place for its listeners to read.
    t->TransportData()->OnUpgraded.Raise(t->TransportData());
    const auto bodies = [&] {
        int red = 0, navy = 0;
        for (const platform::MeshRenderer* r : DrawnUnder(t->transform())) {
            // Red counts only without navy, so a body carrying both colours is counted once, as
            // navy. The pair is then the number of old bodies and of new ones.
            red += HasColour(*r->mesh, Hex("#E4483C")) && !HasColour(*r->mesh, Hex("#2B3A67"));
            navy += HasColour(*r->mesh, Hex("#2B3A67"));
        }
        return std::pair{red, navy};
    };
    // The new body waits hidden for its swap.
    f.RunSeconds(0.2);
    // 0.2 s after the upgrade the old body is still the one drawn; by 0.7 s the swap is done. Each
    // time exactly one body shows, never both and never none.
    EXPECT_EQ(bodies(), (std::pair{1, 0}));
    f.RunSeconds(0.5);
    EXPECT_EQ(bodies(), (std::pair{0, 1}));
    EXPECT_EQ(t->GetComponent<TransportBodyController>()->CurrentFerryBody()->TemplateName(),
              "prefabs/bodies/ferry_large");
}
