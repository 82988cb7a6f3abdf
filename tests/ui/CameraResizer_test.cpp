// Screen fit of the orthographic camera on narrow screens.
#include "platform/physics/ray_camera.h"
#include "platform/ui/screen_info.h"
#include "ui/CameraResizer.h"
#include "ui/GameWorld.h"

using CameraResizerInput = uitest::GameWorld;

TEST_F(CameraResizerInput, GrowsNarrowScreensUpToTheCapFromTheAuthoredSize) {
    struct Case {
        float width, height;
        float factor;
    };
    // The factor is the reference aspect 0.5625 divided by the screen's, held between 1 and 1.095.
    // 1080 by 2400 would give 0.5625 / 0.45 = 1.25 and is cut to 1.095.
    const Case cases[] = {
        {1080.0f, 2400.0f, 1.095f},          // aspect 0.45: capped
        {1080.0f, 1920.0f, 1.0f},            // the reference shape
        {1080.0f, 2000.0f, 0.5625f / 0.54f}, // a little narrower
        {1440.0f, 1920.0f, 1.0f},            // wider than the reference
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        platform::ui::ScreenInfo::SetSize(c.width, c.height);
        platform::physics::RayCamera camera;
        camera.orthographicSize = 9.5f;
        auto* o = platform::GameObject::Create("Resized");
        auto* resizer = o->AddComponent<CameraResizer>(&camera);
        EXPECT_NEAR(camera.orthographicSize, 9.5f * c.factor, 1e-4f);
        // Applying again must start from the authored 9.5. Growing the current size each time
        // would take the first row from 10.4 to about 12.5.
        resizer->Apply();
        resizer->Apply();
        EXPECT_NEAR(camera.orthographicSize, 9.5f * c.factor, 1e-4f);
        // The resizer was given a pointer to the loop's camera, so it is destroyed before that
        // camera goes out of scope.
        platform::GameObject::Destroy(o);
        engine->RunFrame();
    }
}
