// Playing and stopping the bodies' particle systems.
#include "transport/FerryFxSystems.h"

#include "platform/object.h"
#include "platform/particles.h"
#include "transport/FerryCaptain.h"
#include "transport/TransportBody.h"

namespace {
// An effect left unassigned is null and is simply skipped, so a body need not have each one.
void PlayIf(platform::ParticleSystem* s, bool children = false) {
    if (s) s->Play(children);
}
void StopIf(platform::ParticleSystem* s, bool children = false) {
    if (s) s->Stop(children);
}
} // namespace

void FerryFxSystemMotor::OnInitialize() {
    PlayIf(_appearParticleSystem);
    // The trail starts with set-up, not with the first departure, and runs until OnMoveFinished
    // stops it.
    OnMoveStarted();
}
void FerryFxSystemMotor::OnMoveStarted() {
    PlayIf(_movingTrailSystem);
}
void FerryFxSystemMotor::OnMoveFinished() {
    StopIf(_movingTrailSystem);
}
void FerryFxSystemMotor::OnTapped() {
    PlayIf(_accelerationSystem);
}

void FerryFxSystemPaddle::OnInitialize() {
    if (auto* boat = GetComponent<BoatBody>()) {
        // The boat's own captain replaces an assigned one, but a boat without a captain leaves the
        // assigned one in place.
        if (boat->_ferryCaptain != nullptr) _ferryCaptain = boat->_ferryCaptain;
    }
    PlayIf(_appearParticleSystem);
    if (_ferryCaptain != nullptr) {
        // Removing first keeps a single subscription if set-up runs again; otherwise one stroke
        // would restart the splashes twice.
        _ferryCaptain->OnPaddleHit.Remove(this, &FerryFxSystemPaddle::OnPaddleHit);
        _ferryCaptain->OnPaddleHit.Add(this, &FerryFxSystemPaddle::OnPaddleHit);
    }
    OnMoveStarted();
}
void FerryFxSystemPaddle::OnDestroy() {
    // The captain is a separate component and must not keep a handler that points to this set once
    // it is gone.
    if (_ferryCaptain != nullptr)
        _ferryCaptain->OnPaddleHit.Remove(this, &FerryFxSystemPaddle::OnPaddleHit);
}
void FerryFxSystemPaddle::OnPaddleHit() {
    for (auto* s : _paddleAcceleratinSystems) {
        if (s == nullptr) continue;
        // Each stroke is a fresh splash.
        s->Stop(false);
        s->Play(false);
    }
}
void FerryFxSystemPaddle::OnMoveStarted() {
    PlayIf(_movingTrailSystem);
    for (auto* s : _paddleSystems) PlayIf(s);
}
void FerryFxSystemPaddle::OnMoveFinished() {
    StopIf(_movingTrailSystem);
    for (auto* s : _paddleSystems) StopIf(s);
}

void FerryFxSystemSmoke::OnInitialize() {
    // Unlike the motor and paddle sets, set-up does not begin the moving effect: the smoke waits
    // for OnMoveStarted. Child systems are played and stopped along with their parent.
    PlayIf(_appearSystem, true);
}
void FerryFxSystemSmoke::OnMoveStarted() {
    PlayIf(_smokeSystem, true);
}
void FerryFxSystemSmoke::OnMoveFinished() {
    StopIf(_smokeSystem, true);
}
