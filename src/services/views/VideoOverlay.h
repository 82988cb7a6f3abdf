// The window's stand-in for a full-screen video ad: while the advertising stand-in plays a
// video (a request not yet answered, with a video duration above 0), a "VIDEO" screen covers
// every canvas and takes every pointer, as a real full-screen ad would.
#pragma once

#include "platform/component.h"

namespace platform {
class GameObject;
class Scene;
} // namespace platform

namespace QuaveloAdvertising {

class VideoOverlay : public platform::Component {
public:
    // Above every game canvas.
    static constexpr int SORTING_ORDER = 1000;

    explicit VideoOverlay(platform::GameObject* screen) : _screen(screen) {}

    // The overlay's own canvas with its hidden screen, as a root of `scene`.
    static VideoOverlay* Build(platform::Scene& scene);

    bool IsShown() const;
    void Update() override;

private:
    platform::GameObject* _screen = nullptr;
};

} // namespace QuaveloAdvertising
