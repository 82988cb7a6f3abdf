// Scene raycasts: camera rays for both projections, box and sphere hits, ordering by distance
// with ties in creation order, layer masks, and world bounds.
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_raycaster.h"
#include "platform/time.h"
#include "platform/ui/screen_info.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;
using namespace platform::physics;

namespace {

// Each test gets a fresh engine, and SetUp builds it before the test body runs because the bodies
// create objects without passing an engine along. Colliders left by one test therefore cannot turn
// up in another test's hits.
struct RaycastWorld : ::testing::Test {
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        Log::SetQuiet(true);
        // The screen size lives outside the engine, so it is reset separately. The tests count on
        // 1080 × 1920, where {540, 960} is the middle.
        ui::ScreenInfo::Reset();
        engine = std::make_unique<Engine>(EngineConfig{});
    }
    void TearDown() override { engine.reset(); }

    // `at` is where the object stands and `size` holds full edge lengths, so a size of 2 reaches 1
    // unit to each side. Callers keep the returned pointer only to compare or adjust it and never
    // delete it.
    BoxCollider* Box(const char* name, Vector3 at, Vector3 size, int layer) {
        auto* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        b->SetLayer(layer);
        return b;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

using RaycastCamera = RaycastWorld;
using RaycastQueries = RaycastWorld;

TEST_F(RaycastCamera, ScreenPointToRayForBothProjections) {
    struct Case {
        const char* name;
        bool ortho;
        Vector2 screen;
        Vector3 origin;
        Vector3 direction;
    };
    // Half the view height at distance 1 for a 60° field of view, about 0.577. At the near
    // distance of 0.3 the top edge is thus about 0.173 above the axis.
    const float h = std::tan(glm::radians(30.0f));
    const float aspect = 1080.0f / 1920.0f;
    // Rays start on the near plane, 0.3 in front of the camera at z = -10, hence z = -9.7. With a
    // half height of 9.5, the orthographic half width is 9.5 · 0.5625, about 5.34. Orthographic
    // rays stay parallel to +z and only their origins move; perspective rays also tilt.
    const Case cases[] = {
        {"ortho centre", true, {540, 960}, {0, 0, -10 + 0.3f}, {0, 0, 1}},
        {"ortho top right", true, {1080, 1920}, {9.5f * aspect, 9.5f, -10 + 0.3f}, {0, 0, 1}},
        {"ortho bottom left", true, {0, 0}, {-9.5f * aspect, -9.5f, -10 + 0.3f}, {0, 0, 1}},
        {"perspective centre", false, {540, 960}, {0, 0, -10 + 0.3f}, {0, 0, 1}},
        {"perspective top edge",
         false,
         {540, 1920},
         {0, 0.3f * h, -10 + 0.3f},
         glm::normalize(Vector3(0, h, 1))},
    };
    auto* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -10});
    auto* raycaster = cam->AddComponent<PhysicsRaycaster>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raycaster->camera.orthographic = c.ortho;
        raycaster->camera.fieldOfView = 60.0f;
        Ray r = raycaster->ScreenPointToRay(c.screen);
        ExpectNear(r.origin, c.origin);
        ExpectNear(r.direction, c.direction);
        // And back: the point a ray passes through projects to the same screen point.
        Vector3 s = raycaster->WorldToScreenPoint(r.GetPoint(5.0f));
        // The tolerance here is in pixels, a hundredth of one.
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
    }
}

TEST_F(RaycastCamera, TiltedOrthographicCameraHitsTheGroundInFront) {
    // The game camera: pitched 40° down, looking at the sea plane y = 0.
    auto* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 10, -10});
    cam->transform().SetRotation(glm::angleAxis(glm::radians(40.0f), Vector3(1, 0, 0)));
    auto* raycaster = cam->AddComponent<PhysicsRaycaster>();
    // Centred at y = -0.5 and 1 thick, so its top face is the plane y = 0.
    Box("Ground", {0, -0.5f, 0}, {200, 1, 200}, 10);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(raycaster->ScreenPointToRay({540, 960}), 1000.0f,
                                 LayerMask::Everything(), hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // The ray drops 10 units at 40°, so it lands about 10 / tan 40° = 11.9 further on, near z =
    // 1.9.
    EXPECT_GT(hit.point.z, -10.0f);
    ExpectNear(hit.normal, {0, 1, 0});
}

TEST_F(RaycastQueries, HitsSortedByDistanceTiesInCreationOrderFilteredByMask) {
    // The farthest box is created first, so a result merely in creation order would fail. Going
    // down the z axis from 20, the ray meets the ball at z = 6, the tied boxes at 1, the water at
    // -4 and this box at -9.
    auto* farBox = Box("Far", {0, 0, -10}, {2, 2, 2}, 8);
    auto* tieA = Box("TieA", {0, 0, 0}, {2, 2, 2}, 8);
    auto* tieB = Box("TieB", {0, 0, 0}, {2, 2, 2}, 9);
    auto* water = Box("Water", {0, 0, -5}, {2, 2, 2}, 4);
    auto* sphere = GameObject::Create("Ball")->AddComponent<SphereCollider>();
    sphere->transform().SetPosition({0, 0, 5});
    sphere->radius = 1.0f;
    sphere->SetLayer(8);
    Ray ray{{0, 0, 20}, {0, 0, -1}};
    struct Case {
        const char* name;
        LayerMask mask;
        std::vector<Collider*> expected;
    };
    const Case cases[] = {
        {"everything", LayerMask::Everything(), {sphere, tieA, tieB, water, farBox}},
        {"tappable only", LayerMask::Of({8}), {sphere, tieA, farBox}},
        {"tappable and tutorial", LayerMask::Of({8, 9}), {sphere, tieA, tieB, farBox}},
        {"water", LayerMask::Of({4}), {water}},
        {"nothing", LayerMask{}, {}},
    };
    // One vector serves every cast, so RaycastAll has to replace earlier hits: the last case
    // expects an empty list after casts that filled it.
    std::vector<RaycastHit> hits;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics::RaycastAll(ray, 1000.0f, c.mask, hits);
        std::vector<Collider*> got;
        for (const auto& h : hits) got.push_back(h.collider);
        EXPECT_EQ(got, c.expected);
    }
    Physics::RaycastAll(ray, 1000.0f, LayerMask::Everything(), hits);
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_NEAR(hits[0].distance, 14.0f, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 19.0f, 1e-4f);
    // A short ray stops before the far ones.
    Physics::RaycastAll(ray, 16.0f, LayerMask::Everything(), hits);
    // A reach of 16 lies between the ball at 14 and the tied boxes at 19.
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(RaycastQueries, DisabledAndInactiveCollidersAreNotHit) {
    auto* a = Box("A", {0, 0, 0}, {2, 2, 2}, 0);
    auto* b = Box("B", {0, 0, -5}, {2, 2, 2}, 0);
    Ray ray{{0, 0, 20}, {0, 0, -1}};
    RaycastHit hit;
    // A stands in front of B, so hitting B shows that the disabled collider is passed through
    // instead of blocking the ray.
    a->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, 100.0f, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider, b);
    b->gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, 100.0f, LayerMask::Everything(), hit));
}

TEST_F(RaycastQueries, RotatedAndScaledBoxesAreExact) {
    auto* box = Box("Turned", {0, 0, 0}, {2, 2, 2}, 0);
    box->transform().SetRotation(glm::angleAxis(glm::radians(45.0f), Vector3(0, 1, 0)));
    box->transform().SetLocalScale({2, 1, 1});
    RaycastHit hit;
    // Along the z axis the turned 4×2 footprint is limited by its short half-extent: the ray
    // enters at z = 1·√2 (a box without scale or turn would give 1).
    ASSERT_TRUE(box->Raycast({{0, 0, 20}, {0, 0, -1}}, 100.0f, hit));
    EXPECT_NEAR(hit.distance, 20.0f - std::sqrt(2.0f), 1e-3f);
    // The face that is hit is the box's own +z side, turned 45° about y.
    ExpectNear(hit.normal, glm::normalize(Vector3(1, 0, 1)));
    // The box reaches only to y = 1, so a ray at 1.5 passes above it.
    EXPECT_FALSE(box->Raycast({{0, 1.5f, 20}, {0, 0, -1}}, 100.0f, hit));
}

TEST_F(RaycastQueries, WorldBoundsOfBoxesAndSpheres) {
    auto* box = Box("Box", {1, 2, 3}, {2, 4, 6}, 0);
    box->center = {1, 0, 0};
    Bounds b = box->WorldBounds();
    // Position {1, 2, 3} plus the collider's own offset {1, 0, 0}; extents are half the size.
    ExpectNear(b.center, {2, 2, 3});
    ExpectNear(b.extents, {1, 2, 3});
    box->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 0, 1)));
    b = box->WorldBounds();
    // The quarter turn about z swaps the x and y extents.
    ExpectNear(b.extents, {2, 1, 3});
    auto* sphere = GameObject::Create("Ball")->AddComponent<SphereCollider>();
    sphere->transform().SetLocalScale({1, 3, 2});
    sphere->radius = 0.5f;
    b = sphere->WorldBounds();
    // A sphere stays round under uneven scale: the largest factor, 3, multiplies the radius on
    // every axis, giving 0.5 · 3 = 1.5.
    ExpectNear(b.extents, {1.5f, 1.5f, 1.5f});
}

TEST_F(RaycastQueries, LayersOutsideTheRangeAreRefused) {
    auto* box = Box("Box", {0, 0, 0}, {1, 1, 1}, 8);
    // Capturing must begin before the two refused calls, each of which logs one message and leaves
    // layer 8 in place.
    LogCapture log;
    box->SetLayer(32);
    box->SetLayer(-1);
    EXPECT_EQ(box->layer(), 8);
    EXPECT_EQ(log.Count("outside 0..31"), 2u);
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
    EXPECT_TRUE(LayerMask::Of({0, 31}).Contains(31));
}

TEST_F(RaycastQueries, RaycasterUsesItsOwnMask) {
    auto* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -10});
    auto* raycaster = cam->AddComponent<PhysicsRaycaster>();
    Box("Water", {0, 0, 0}, {50, 50, 1}, 4);
    auto* house = Box("House", {0, 0, 3}, {2, 2, 2}, 8);
    // The water's face at z = -0.5 is nearer than the house's at z = 2, so without this mask it
    // would be hit as well.
    raycaster->eventMask = LayerMask::Of({8});
    ui::PointerEventData pointer;
    pointer.position = {540, 960};
    std::vector<ui::RaycastResult> results;
    raycaster->Raycast(pointer, results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].gameObject.Get(), &house->gameObject());
    EXPECT_EQ(results[0].module, raycaster);
    EXPECT_EQ(results[0].screenPosition, pointer.position);
}

TEST_F(RaycastCamera, RaycasterCastsThroughTheCameraOnItsObject) {
    auto* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({3, 4, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 2.0f;
    auto* raycaster = cam->AddComponent<PhysicsRaycaster>();
    raycaster->camera.orthographicSize = 50.0f; // unused while a Camera is there
    // The middle of the screen gives the same ray for any orthographic size, so the off-centre
    // points tell the two apart: at x = 0 the origin is 1.125 left of the camera for size 2, but
    // about 28 for size 50.
    for (Vector2 p : {Vector2(0, 0), Vector2(540, 960), Vector2(1000, 100)}) {
        Ray expected = camera->ScreenPointToRay(p);
        Ray got = raycaster->ScreenPointToRay(p);
        ExpectNear(got.origin, expected.origin);
        ExpectNear(got.direction, expected.direction);
    }
}
