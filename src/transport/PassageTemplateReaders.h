// The small readers every passage-template file shares: points and colours in the template's own
// spelling, and ground rectangles moved to the passage's origin.
#pragma once

#include "platform/content_json.h"
#include "platform/content_values.h"
#include "platform/math.h"
#include "platform/palette.h"
#include "transport/TransportBody.h"

#include <vector>

namespace PassageTemplateReaders {

inline platform::Vector3 ReadVector3(const platform::ContentReader& r) {
    return platform::ReadValue<platform::Vector3>(r);
}

inline platform::Vector2 ReadVector2(const platform::ContentReader& r) {
    return platform::ReadValue<platform::Vector2>(r);
}

inline platform::Color ReadColor(const platform::ContentReader& r) {
    return platform::ReadValue<platform::Color>(r);
}

// A body-style "primitives" list: boxes, cylinders and cones with size, offset and colour.
std::vector<BodyPrimitive> ReadPrimitives(const platform::ContentReader& list);

// A rectangle on the ground from {"min": [x, z], "max": [x, z]}, moved by `origin`.
platform::Rect ReadGroundRect(const platform::ContentReader& r, platform::Vector3 origin);

} // namespace PassageTemplateReaders
