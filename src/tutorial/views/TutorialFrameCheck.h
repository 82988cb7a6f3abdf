// A watch for test runs: after every frame's picture it checks what a player could see of the
// tutorial (no hand on a hidden target, no hand of a finished tutorial, never two copies of a
// tutorial popup) and logs each breach with its frame, then a count at the end. It is made only
// when QUAVELO_TUTORIAL_FRAME_CHECKS=1 is set, so players never pay for it.
#pragma once

#include "platform/component.h"
#include "platform/routine.h"

#include <cstdint>

namespace Quavelo {

class TutorialFrameCheck : public platform::Component {
public:
    static constexpr const char* ENABLE_VARIABLE = "QUAVELO_TUTORIAL_FRAME_CHECKS";
    static bool Enabled();

    void OnEnable() override;
    void OnDestroy() override;

    // One pass over the current picture; the number of breaches found.
    int CheckNow();

private:
    platform::Routine Watch();
    void Breach(std::string_view what, std::string_view name);

    std::int64_t _frames = 0;
    std::int64_t _breaches = 0;
    bool _reported = false;
};

} // namespace Quavelo
