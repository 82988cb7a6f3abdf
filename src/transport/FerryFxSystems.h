// The effects sets of vehicle bodies: a motor's wake and spray, a rowing boat's wake and paddle
// splashes in time with its captain, and a chimney's smoke.
#pragma once

#include "platform/component.h"
#include "transport/ITransportFxSystem.h"

#include <vector>

namespace platform {
class ParticleSystem;
}
class FerryCaptain;

// The wake runs between leaving and arriving, while the acceleration spray is played afresh by
// each tap passed on. Any of the systems may stay null.
class FerryFxSystemMotor : public platform::Component, public ITransportFxSystem {
public:
    void OnInitialize() override;
    void OnMoveStarted() override;
    void OnMoveFinished() override;
    void OnTapped() override;

    platform::ParticleSystem* _movingTrailSystem = nullptr;
    platform::ParticleSystem* _appearParticleSystem = nullptr;
    platform::ParticleSystem* _accelerationSystem = nullptr;
};

class FerryFxSystemPaddle : public platform::Component, public ITransportFxSystem {
public:
    void OnInitialize() override;
    void OnMoveStarted() override;
    void OnMoveFinished() override;
    // A tap has no direct effect here; the stroke splashes follow the captain's OnPaddleHit
    // instead.
    void OnTapped() override {}
    void OnDestroy() override;

    platform::ParticleSystem* _movingTrailSystem = nullptr;
    platform::ParticleSystem* _appearParticleSystem = nullptr;
    // These run for as long as the boat moves, started and stopped together with the wake.
    std::vector<platform::ParticleSystem*> _paddleSystems;
    // These are stopped and replayed on each paddle stroke; null entries are skipped.
    std::vector<platform::ParticleSystem*> _paddleAcceleratinSystems;
    // Set-up takes it from the BoatBody when that has one. OnDestroy unsubscribes through this
    // pointer.
    FerryCaptain* _ferryCaptain = nullptr;

private:
    void OnPaddleHit();
};

class FerryFxSystemSmoke : public platform::Component, public ITransportFxSystem {
public:
    void OnInitialize() override;
    void OnMoveStarted() override;
    void OnMoveFinished() override;
    // Taps leave the smoke as it is.
    void OnTapped() override {}

    platform::ParticleSystem* _smokeSystem = nullptr;
    platform::ParticleSystem* _appearSystem = nullptr;
};
