// A rowing boat's skeletal animation set: it appears, rocks while moored, glides while under way
// (its captain rowing), dips as each passenger steps in and shows its upgrade on a second track.
#pragma once

#include "transport/ITransportAnimations.h"

#include <string>

namespace platform {
class SkeletonAnimation;
}
class FerryCaptain;

class TransportBoatAnimations : public TransportBaseAnimations {
public:
    static constexpr float RECIEVE_DELAY = 0.2f;
    static constexpr float MAX_TIME_SCALE = 3.0f;

    void Appear() override;
    void StartMove() override;
    void StopMove() override;
    void RecievePassenger() override;
    void OnTimeScaleChanged(float currentTimeScale) override;
    void Upgrade() override;

    bool IsStarted() const { return _isStarted; }
    int EnterAnimationsPlayed() const { return _enterAnimations; }

    platform::SkeletonAnimation* _skeletonAnimation = nullptr;
    FerryCaptain* _ferryCaptain = nullptr;
    std::string _appearName = "appear";
    std::string _movingIdleName = "moving";
    std::string _waitingIdleName = "idle";
    std::string _passengerEnterName = "passenger_enter";
    std::string _upgradeName = "upgrade";

private:
    platform::SkeletonAnimation* Skeleton();
    FerryCaptain* Captain();

    bool _isStarted = false;
    float _timeScale = 1.0f;
    float _lastEnter = -1e9f;
    int _enterAnimations = 0;
};
