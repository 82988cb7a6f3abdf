// A balloon's basket lets its passengers out one at a time, spread evenly over the unloading
// time, each stepping out a little to the side of the basket.
#pragma once

#include "crowds/PeopleReciever.h"

class PeopleRecieverBalloon : public PeopleReciever {
public:
    static constexpr float STEP_ASIDE = 0.7f;

    void ReleasePeople(TransportCallback onComplete) override;
    float ReleaseInterval() const { return _interval; }

protected:
    void UpdateRelease(float scaledDt) override;

private:
    // Takes the next passenger out of the basket and sends it off; false when none is left.
    bool ReleaseNext();

    float _interval = 0.0f;
    float _nextReleaseAt = 0.0f;
};
