// View culling for the renderer: box transforms, the clip-space box test and run folding.
#include "platform/desktop/view_culling.h"

#include <algorithm>

namespace platform::desktop {

// Works out which stretches of a vertex buffer are worth drawing. TransformBounds gives a world
// box that OutsideView can test, and stretches passed to AppendRun build the list that MergeRuns
// then shortens. No state is kept here: the caller owns the run list and must append in ascending
// order before merging.
Bounds TransformBounds(const Bounds& local, const Matrix4& m) {
    Bounds out{Vector3(m * Vector4(local.min, 1.0f)), Vector3(m * Vector4(local.min, 1.0f))};
    for (int i = 1; i < 8; ++i) {
        const Vector3 corner{(i & 1) ? local.max.x : local.min.x,
                             (i & 2) ? local.max.y : local.min.y,
                             (i & 4) ? local.max.z : local.min.z};
        const Vector3 p = Vector3(m * Vector4(corner, 1.0f));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

bool OutsideView(const Matrix4& viewProjection, const Bounds& world) {
    // One bit per clip plane a corner lies beyond; a plane all eight share hides the box.
    unsigned shared = 0x3Fu;
    for (int i = 0; i < 8 && shared != 0; ++i) {
        const Vector4 corner{(i & 1) ? world.max.x : world.min.x,
                             (i & 2) ? world.max.y : world.min.y,
                             (i & 4) ? world.max.z : world.min.z, 1.0f};
        // Compared with w before any perspective divide, so a corner with w at or below zero needs
        // no special case.
        const Vector4 c = viewProjection * corner;
        unsigned outside = 0;
        if (c.x < -c.w) outside |= 0x01u;
        if (c.x > c.w) outside |= 0x02u;
        if (c.y < -c.w) outside |= 0x04u;
        if (c.y > c.w) outside |= 0x08u;
        if (c.z < -c.w) outside |= 0x10u;
        if (c.z > c.w) outside |= 0x20u;
        shared &= outside;
    }
    return shared != 0;
}

void AppendRun(std::vector<DrawRun>& runs, std::size_t first, std::size_t count) {
    if (count == 0) return;
    if (!runs.empty() && runs.back().end() == first) {
        runs.back().count += count;
        return;
    }
    runs.push_back({first, count});
}

void MergeRuns(std::vector<DrawRun>& runs, std::size_t maxRuns) {
    // At least one run must stay: with a limit of 0 the loop would read past a single remaining
    // run.
    maxRuns = std::max<std::size_t>(maxRuns, 1);
    while (runs.size() > maxRuns) {
        std::size_t best = 0;
        for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
            // Gaps are unsigned, so runs must ascend without overlap or a gap wraps to a huge
            // value. With {0,10}, {12,5}, {40,5} and a limit of 2, the gaps are 2 and 23, leaving
            // {0,17}, {40,5}.
            if (runs[i + 1].first - runs[i].end() < runs[best + 1].first - runs[best].end()) {
                best = i;
            }
        }
        runs[best].count = runs[best + 1].end() - runs[best].first;
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(best) + 1);
    }
}

} // namespace platform::desktop
