// Random points inside rectangles laid on the ground plane.
#pragma once

#include "platform/math.h"

namespace RectExtensions {

// (x, 0, z): x between the rectangle's left and right edges, z between its bottom and top.
platform::Vector3 RandomPoint(const platform::Rect& rect);

} // namespace RectExtensions
