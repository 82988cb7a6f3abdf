// The window's stand-in for a full-screen ad: while the advertising stand-in plays a video or an
// interstitial (not yet answered, with a duration above 0), a "VIDEO" or "AD" screen covers
// every canvas and takes every pointer, as a real full-screen ad would.
#pragma once

#include "platform/component.h"

namespace platform {
class GameObject;
class Scene;
namespace ui {
class Text;
}
} // namespace platform

namespace QuaveloAdvertising {

class VideoOverlay : public platform::Component {
public:
    // Above every game canvas.
    static constexpr int SORTING_ORDER = 1000;

    VideoOverlay(platform::GameObject* screen, platform::ui::Text* label)
        : _screen(screen), _label(label) {}

    // The overlay's own canvas with its hidden screen, as a root of `scene`.
    static VideoOverlay* Build(platform::Scene& scene);

    bool IsShown() const;
    void Update() override;

private:
    platform::GameObject* _screen = nullptr;
    platform::ui::Text* _label = nullptr;
    bool _interstitial = false;
};

} // namespace QuaveloAdvertising
