// Playing a scene sequence.
#include "tutorial/BaseSequence.h"

namespace Quavelo {

// Plays the steps one after another in a single routine. Its handle, _playing, lets a new enable
// replace a running sequence, a disable stop it and IsPlaying query it.
void BaseSequence::OnEnable() {
    if (_playing.IsValid()) StopRoutine(_playing);
    _playing = StartRoutine(Play());
}

void BaseSequence::OnDisable() {
    if (_playing.IsValid()) StopRoutine(_playing);
    _playing = {};
}

bool BaseSequence::IsPlaying() const {
    return _playing.IsValid() && IsRoutineRunning(_playing);
}

platform::Routine BaseSequence::Play() {
    for (const std::unique_ptr<ISequence>& step : _sequences) {
        step->Init();
        platform::Routine work = step->Do();
        co_await work;
    }
}

} // namespace Quavelo
