// The pass event's helicopter variant: it plays its own appear, idle and leave animations, faces
// where it flies, and also answers the tool box: a hide with the flag set stops its updates, one
// without ends it.
#pragma once

#include "events/objects/PassageEventObjectPass.h"

#include <string>

namespace platform {
class SkeletonAnimation;
class TrackEntry;
} // namespace platform

class PassageEventObjectHelicopter : public PassageEventObjectPass {
public:
    platform::SkeletonAnimation* _skeletonAnimation = nullptr;
    std::string _appearAnimationName = "appear";
    std::string _idleAnimationName = "idle";
    std::string _disappearAnimationName = "disappear";

    void OnEnable() override;
    void OnDisable() override;

protected:
    void InitializeInternal() override;
    void UpdateInternal() override;
    void OnHideDone() override;

private:
    void OnToolBoxHidden(const bool& stopUpdates);
    void OnAnimationComplete(platform::TrackEntry* const& entry);

    bool _leaving = false;
    bool _helicopterListening = false;
};
