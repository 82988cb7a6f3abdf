// The store's in-app rating request over the review seam. One per process (the first instance
// wins, kept across scene loads); one review flow at a time, a request while one runs is logged
// and ignored.
#pragma once

#include "platform/component.h"
#include "platform/routine.h"

namespace Modules::RateUs {

class RateUs : public platform::Component {
public:
    static RateUs* Instance();

    // Runs the review routine once; ignored while one is running.
    void RequestReview();
    bool IsReviewRunning() const { return _running; }

    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine Review();
    bool _registered = false;
    bool _running = false;
};

} // namespace Modules::RateUs
