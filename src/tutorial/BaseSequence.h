// A scripted scene sequence: when enabled it plays its steps in order as the tutorial plays a
// start action (init, run, wait for its end); disabling it stops the sequence where it is, and
// the next enable plays it from the start.
#pragma once

#include "core/ISequence.h"
#include "platform/component.h"

#include <memory>
#include <vector>

namespace Quavelo {

class BaseSequence : public platform::Component {
public:
    explicit BaseSequence(std::vector<std::unique_ptr<ISequence>> sequences)
        : _sequences(std::move(sequences)) {}
    void OnEnable() override;
    void OnDisable() override;
    bool IsPlaying() const;

private:
    platform::Routine Play();

    std::vector<std::unique_ptr<ISequence>> _sequences;
    platform::RoutineHandle _playing;
};

} // namespace Quavelo
