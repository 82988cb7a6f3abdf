// Camera matrices: screen rays and world-to-screen points agree for both projections, on the
// device screen the display reports.
#include "platform/camera.h"

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/object.h"

#include <gtest/gtest.h>

#include <array>
#include <glm/gtc/quaternion.hpp>

namespace {

using platform::Vector2;
using platform::Vector3;

// Tests a camera's conversions between screen pixels and world points, in orthographic and
// perspective form. Make builds the same pose each time and varies only the projection, so both
// can share expectations. Rays go out from pixels, points on them are projected back, and the
// results are compared within small tolerances. The pixel values assume a 1080 by 1920 screen,
// which SetUp's display reset has to supply.
class CameraTest : public testing::Test {
protected:
    void SetUp() override { platform::Display::SetScreen({}); }
    platform::Camera* Make(bool orthographic) {
        auto* object = platform::GameObject::Create("Main Camera");
        object->transform().SetPosition({0.0f, 19.28f, -22.98f});
        // The angles are given in degrees and converted, since glm builds the quaternion from
        // radians.
        object->transform().SetRotation(Quaternion(glm::radians(Vector3(40.0f, 0.0f, 0.0f))));
        auto* camera = object->AddComponent<platform::Camera>();
        camera->orthographic = orthographic;
        camera->orthographicSize = 9.5f;
        camera->fieldOfView = 40.0f;
        return camera;
    }
    using Quaternion = platform::Quaternion;
    platform::Engine engine;
};

TEST_F(CameraTest, CentreRayHitsTheLookAtPointForBothProjections) {
    for (bool ortho : {true, false}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        const platform::Camera* camera = Make(ortho);
        const platform::Ray ray = camera->ScreenPointToRay({540.0f, 960.0f});
        // Pitched 40 degrees down from (0, 19.28, -22.98): the centre looks at the origin.
        const float t = -ray.origin.y / ray.direction.y;
        // The ray meets the ground where y is 0. Measured from the camera itself that is 19.28 /
        // sin 40°, about 30 units, and 19.28 / tan 40° is about 22.98, which cancels the camera's
        // z.
        const Vector3 ground = ray.GetPoint(t);
        EXPECT_NEAR(ground.x, 0.0f, 0.02f);
        EXPECT_NEAR(ground.z, 0.0f, 0.05f);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
    }
}

TEST_F(CameraTest, WorldToScreenInvertsScreenPointToRay) {
    // Two opposite corners, two uneven points and the centre, so a swapped or mirrored axis would
    // show up.
    const std::array<Vector2, 5> points{Vector2{0.0f, 0.0f}, Vector2{1080.0f, 1920.0f},
                                        Vector2{100.0f, 1700.0f}, Vector2{900.0f, 300.0f},
                                        Vector2{540.0f, 960.0f}};
    for (bool ortho : {true, false}) {
        const platform::Camera* camera = Make(ortho);
        for (Vector2 p : points) {
            SCOPED_TRACE(testing::Message() << (ortho ? "ortho " : "persp ") << p.x << "," << p.y);
            const platform::Ray ray = camera->ScreenPointToRay(p);
            // Any point in front of the camera would do; 12 units along the ray keeps it well
            // clear of the origin.
            const Vector3 world = ray.GetPoint(12.0f);
            const Vector3 screen = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(screen.x, p.x, 0.05f);
            EXPECT_NEAR(screen.y, p.y, 0.05f);
            EXPECT_GT(screen.z, 0.0f);
            // The z from WorldToScreenPoint carries the depth, and without it a pixel would stand
            // for a whole ray and could not be turned back into one point.
            const Vector3 back = camera->ScreenToWorldPoint(screen);
            EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
        }
    }
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndUpIsUp) {
    const platform::Camera* camera = Make(true);
    const platform::Ray low = camera->ScreenPointToRay({540.0f, 100.0f});
    const platform::Ray high = camera->ScreenPointToRay({540.0f, 1800.0f});
    // For unit vectors a dot product of 1 means the same direction, so orthographic rays differ
    // only in origin.
    EXPECT_NEAR(glm::dot(low.direction, high.direction), 1.0f, 1e-5f);
    // The top of the screen looks further into the scene (+z), the right side to +x.
    EXPECT_GT(high.GetPoint(-high.origin.y / high.direction.y).z,
              low.GetPoint(-low.origin.y / low.direction.y).z);
    EXPECT_GT(camera->WorldToScreenPoint({3.0f, 0.0f, 0.0f}).x, 540.0f);
    // A world height of 2 * orthographicSize fills the screen's height when seen face on.
    const Vector3 up = camera->transform().rotation() * Vector3(0.0f, 1.0f, 0.0f);
    const float pixels =
        camera->WorldToScreenPoint(up * 9.5f).y - camera->WorldToScreenPoint(Vector3(0.0f)).y;
    // The step along the camera's own up axis is 9.5, half of the 19 units that fill 1920 pixels,
    // hence 960.
    EXPECT_NEAR(pixels, 960.0f, 0.5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCamera) {
    // Holds only if no camera is left over from an earlier test; the engine is a fixture member,
    // so each test gets its own.
    EXPECT_EQ(platform::Camera::main(), nullptr);
    platform::Camera* first = Make(true);
    platform::Camera* second = Make(false);
    EXPECT_EQ(platform::Camera::main(), first);
    // The first camera still has isMain set, so being disabled alone is enough to pass the role
    // on.
    first->SetEnabled(false);
    EXPECT_EQ(platform::Camera::main(), second);
    // The opposite case: this camera stays enabled but is no longer marked, which leaves no
    // candidate.
    second->isMain = false;
    EXPECT_EQ(platform::Camera::main(), nullptr);
}

} // namespace
