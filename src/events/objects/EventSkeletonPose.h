// How the event visuals show their skeleton animations on the plain model they carry: appear
// grows it, disappear shrinks it, a tap or an opening pops it, idle breathes. The look is only
// this scale on the visual's view node; the timing and completion are the skeleton's.
#pragma once

#include "platform/math.h"

#include <string_view>

namespace platform {
class SkeletonAnimation;
class Transform;
} // namespace platform

struct EventPoseNames {
    std::string_view appear;
    std::string_view idle;
    std::string_view pop;       // tap or open
    std::string_view disappear; // and a second one for the safe
    std::string_view disappearOther;
};

// Scales `view` for what track 0 of `skeleton` plays now; the base scale is `baseScale`.
void ApplyEventPose(const platform::SkeletonAnimation& skeleton, platform::Transform& view,
                    const EventPoseNames& names, platform::Vector3 baseScale);
