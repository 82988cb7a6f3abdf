// View culling: boxes wholly beyond one side of the view are dropped and nothing that can
// show is; visible stretches of a merged buffer fold into few draws without losing any.
#include "platform/desktop/view_culling.h"

#include <gtest/gtest.h>

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace {

using platform::Bounds;
using platform::Vector3;
using platform::desktop::DrawRun;

// Looking down +z from the origin at a 2 × 2 window, depth 1..10.
platform::Matrix4 View() {
    return glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 10.0f) *
           glm::lookAt(Vector3(0.0f), Vector3(0, 0, -1), Vector3(0, 1, 0));
}

TEST(ViewCulling, DropsOnlyBoxesWhollyOutsideTheView) {
    struct Case {
        const char* what;
        Bounds box;
        bool outside;
    };
    const std::array cases{
        Case{"inside", {{-0.2f, -0.2f, -5.0f}, {0.2f, 0.2f, -4.0f}}, false},
        Case{"across the right edge", {{0.9f, -0.1f, -5.0f}, {1.5f, 0.1f, -4.0f}}, false},
        Case{"larger than the view", {{-9.0f, -9.0f, -20.0f}, {9.0f, 9.0f, 5.0f}}, false},
        Case{"across the near plane", {{-0.1f, -0.1f, -2.0f}, {0.1f, 0.1f, 3.0f}}, false},
        Case{"left", {{-3.0f, -0.1f, -5.0f}, {-1.1f, 0.1f, -4.0f}}, true},
        Case{"right", {{1.1f, -0.1f, -5.0f}, {3.0f, 0.1f, -4.0f}}, true},
        Case{"above", {{-0.1f, 1.2f, -5.0f}, {0.1f, 2.0f, -4.0f}}, true},
        Case{"below", {{-0.1f, -2.0f, -5.0f}, {0.1f, -1.2f, -4.0f}}, true},
        Case{"behind the camera", {{-0.1f, -0.1f, 2.0f}, {0.1f, 0.1f, 3.0f}}, true},
        Case{"beyond the far plane", {{-0.1f, -0.1f, -30.0f}, {0.1f, 0.1f, -11.0f}}, true},
        // Beyond two sides at once.
        Case{"past a corner", {{1.2f, 1.2f, -5.0f}, {2.0f, 2.0f, -4.0f}}, true},
        Case{"spanning left to right above", {{-3.0f, 1.2f, -5.0f}, {3.0f, 2.0f, -4.0f}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::desktop::OutsideView(View(), c.box), c.outside) << c.what;
    }
}

TEST(ViewCulling, TransformedBoxHoldsEveryTransformedCorner) {
    const Bounds unit{{-1.0f, -1.0f, -1.0f}, {1.0f, 2.0f, 1.0f}};
    const platform::Matrix4 transforms[] = {
        glm::translate(platform::Matrix4(1.0f), Vector3(5, 0, -3)),
        glm::rotate(platform::Matrix4(1.0f), 0.7f, Vector3(0, 0, 1)),
        glm::scale(platform::Matrix4(1.0f), Vector3(-2, 1, 0.5f)),
    };
    for (const auto& m : transforms) {
        const Bounds out = platform::desktop::TransformBounds(unit, m);
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 2.0f : -1.0f,
                                 (i & 4) ? 1.0f : -1.0f};
            const Vector3 p = Vector3(m * platform::Vector4(corner, 1.0f));
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(p[axis], out.min[axis] - 1e-5f);
                EXPECT_LE(p[axis], out.max[axis] + 1e-5f);
            }
        }
    }
    // A quarter turn about y swaps the x and z extents exactly.
    const Bounds turned = platform::desktop::TransformBounds(
        {{-1.0f, 0.0f, -3.0f}, {1.0f, 1.0f, 3.0f}},
        glm::rotate(platform::Matrix4(1.0f), glm::half_pi<float>(), Vector3(0, 1, 0)));
    EXPECT_NEAR(turned.min.x, -3.0f, 1e-5f);
    EXPECT_NEAR(turned.max.z, 1.0f, 1e-5f);
}

TEST(ViewCulling, RunsJoinAcrossTheSmallestGapsAndCoverEveryVisibleVertex) {
    std::vector<DrawRun> runs;
    platform::desktop::AppendRun(runs, 0, 10);
    platform::desktop::AppendRun(runs, 10, 5); // follows on: one run
    platform::desktop::AppendRun(runs, 17, 3);
    platform::desktop::AppendRun(runs, 20, 0); // empty: ignored
    platform::desktop::AppendRun(runs, 100, 10);
    platform::desktop::AppendRun(runs, 111, 9);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].count, 15u);

    const std::vector<DrawRun> visible = runs;
    platform::desktop::MergeRuns(runs, 2);
    ASSERT_EQ(runs.size(), 2u);
    // The gaps of 2 and 1 vertices close; the gap of 80 stays.
    EXPECT_EQ(runs[0].first, 0u);
    EXPECT_EQ(runs[0].end(), 20u);
    EXPECT_EQ(runs[1].first, 100u);
    EXPECT_EQ(runs[1].end(), 120u);
    for (const DrawRun& v : visible) {
        bool covered = false;
        for (const DrawRun& r : runs) covered |= r.first <= v.first && v.end() <= r.end();
        EXPECT_TRUE(covered) << v.first;
    }

    platform::desktop::MergeRuns(runs, 0); // at least one draw remains
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, 0u);
    EXPECT_EQ(runs[0].end(), 120u);
}

} // namespace
