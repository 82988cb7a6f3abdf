// The figure rowing a boat: idles while moored, rows while under way, pulls harder for a
// moment when the player speeds the passage up, and reports each paddle stroke so the boat's
// splashes match it.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

#include <string>
#include <string_view>

namespace platform {
class SkeletonAnimation;
class TrackEntry;
} // namespace platform

class FerryCaptain : public platform::Component {
public:
    platform::Event<> OnPaddleHit;

    void Move();
    void Accelerate();
    void Wait();
    void SetTimeScale(float scale);

    void Start() override;
    void OnDestroy() override;

    std::string _ferryCaptainId;
    platform::SkeletonAnimation* _skeletonAnimation = nullptr;
    std::string _idleMovingName = "idle_moving";
    std::string _accelerationName = "acceleration";
    std::string _idleName = "idle";
    std::string _paddleHit = "paddle";

private:
    void OnSkeletonEvent(platform::TrackEntry* const& entry, const std::string_view& name);
    bool _listening = false;
};
