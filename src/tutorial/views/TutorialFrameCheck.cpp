// The per-frame tutorial watch for test runs.
#include "tutorial/views/TutorialFrameCheck.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui/node_path.h"
#include "tutorial/views/TutorialPointer.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace Quavelo {
namespace {
// Counts and logs faults in the tutorial picture, once per frame. OnEnable starts the Watch
// routine, which waits for the end of each frame and then runs CheckNow. CheckNow passes each
// fault to Breach, and the counters they share are summed up in the log by OnDestroy.
constexpr const char* TAG = "tutorial";
// The popups the tutorial makes itself; a second copy of any of them is a fault.
constexpr std::array<std::string_view, 3> POPUPS = {"WelcomeMessagePanel", "TapToSpeedUp",
                                                    "SwipeTutorialPanel"};
// Enough to see the pattern without drowning the log when something goes wrong every frame.
constexpr std::int64_t LOGGED_BREACHES = 20;
} // namespace

bool TutorialFrameCheck::Enabled() {
    const char* value = std::getenv(ENABLE_VARIABLE);
    return value != nullptr && std::string_view(value) == "1";
}

void TutorialFrameCheck::OnEnable() {
    StartRoutine(Watch());
}

void TutorialFrameCheck::OnDestroy() {
    // The flag limits the summary to one line should OnDestroy be called again.
    if (_reported) return;
    _reported = true;
    platform::Log::Infof(TAG, "frame checks: {} frames, {} breaches", _frames, _breaches);
}

platform::Routine TutorialFrameCheck::Watch() {
    for (;;) {
        co_await platform::EndOfFrame{};
        ++_frames;
        CheckNow();
    }
}

void TutorialFrameCheck::Breach(std::string_view what, std::string_view name) {
    // Counting comes before the cap, so the total stays true: breach 21 is counted but not logged.
    ++_breaches;
    if (_breaches <= LOGGED_BREACHES)
        platform::Log::Errorf(TAG, "frame check: frame {}: {} {}", platform::Time::frameCount(),
                              what, name);
}

int TutorialFrameCheck::CheckNow() {
    // The result is the growth of the running total, so breaches of earlier frames are left out.
    const std::int64_t before = _breaches;
    for (const TutorialPointer* hand : TutorialPointer::All()) {
        if (!hand->IsDrawn()) continue;
        // One hand can add two breaches in a pass, since both tests run for it.
        if (!hand->HintTarget()) Breach("hand on a hidden target:", hand->HintName());
        if (hand->ServesCompleted()) Breach("hand of a completed tutorial:", hand->HintName());
    }
    if (platform::GameObject* canvas = platform::ui::FindNodeByPath("Canvas")) {
        for (std::string_view popup : POPUPS) {
            // Only direct children of the canvas are counted, without those already due for
            // destruction. Three copies still give one breach.
            int copies = 0;
            for (const platform::Transform* child : canvas->transform().children())
                if (child->gameObject().name() == popup &&
                    !child->gameObject().IsDestroyRequested())
                    ++copies;
            if (copies > 1) Breach("two copies of popup", popup);
        }
    }
    return static_cast<int>(_breaches - before);
}

} // namespace Quavelo
