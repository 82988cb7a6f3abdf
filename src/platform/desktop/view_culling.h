// What the renderer leaves out before the GPU sees it: meshes whose world box lies wholly
// outside the camera's view, and the visible stretches of a merged buffer folded into a few
// draws. Plain maths, so it is tested without a GL context.
#pragma once

#include "platform/math.h"
#include "platform/mesh.h"

#include <cstddef>
#include <vector>

namespace platform::desktop {

// The box `local` after `m`: the axis-aligned box around its eight transformed corners.
Bounds TransformBounds(const Bounds& local, const Matrix4& m);

// True when every corner of `world` lies beyond one and the same side of the clip volume, so
// nothing of the box can show. Boxes crossing an edge count as visible.
bool OutsideView(const Matrix4& viewProjection, const Bounds& world);

// A stretch of vertices drawn by one call.
struct DrawRun {
    std::size_t first = 0;
    std::size_t count = 0;
    std::size_t end() const { return first + count; }
};

// Adds [first, first + count) to `runs` (kept in order), joining it to the last run when it
// follows on directly.
void AppendRun(std::vector<DrawRun>& runs, std::size_t first, std::size_t count);

// Joins neighbouring runs across the smallest gaps until at most `maxRuns` are left; what lies
// in a closed gap is drawn too, which costs less than another call.
void MergeRuns(std::vector<DrawRun>& runs, std::size_t maxRuns);

} // namespace platform::desktop
