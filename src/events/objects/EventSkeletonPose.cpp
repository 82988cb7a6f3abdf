// The pose curve of the event visuals.
#include "events/objects/EventSkeletonPose.h"

#include "platform/skeleton_animation.h"
#include "platform/transform.h"

#include <cmath>

// Turns what track 0 is playing into one factor k and writes baseScale * k to the view, so
// repeated calls do not build up. The animation's name picks the curve; with no entry, or a name
// that matches none, k stays 1.
void ApplyEventPose(const platform::SkeletonAnimation& skeleton, platform::Transform& view,
                    const EventPoseNames& names, platform::Vector3 baseScale) {
    auto& mutableSkeleton = const_cast<platform::SkeletonAnimation&>(skeleton);
    platform::TrackEntry* entry = mutableSkeleton.GetCurrent(0);
    float k = 1.0f;
    if (entry != nullptr) {
        const float end = entry->AnimationEnd();
        const float t = end > 0.0f ? std::fmod(entry->TrackTime(), end) / end : 1.0f;
        const std::string& name = entry->AnimationName();
        constexpr float PI = 3.14159265f;
        if (name == names.appear) {
            k = t;
        } else if (name == names.disappear || name == names.disappearOther) {
            // Halfway through, k is 0.5. At the end fmod wraps t back to 0, so without the
            // TrackTime test a finished disappear would jump back to full size.
            k = entry->TrackTime() >= end ? 0.0f : 1.0f - t;
        } else if (name == names.pop) {
            k = 1.0f + 0.25f * std::sin(PI * t);
        } else if (name == names.idle) {
            k = 1.0f + 0.05f * std::sin(2.0f * PI * t);
        }
    }
    view.SetLocalScale(baseScale * k);
}
