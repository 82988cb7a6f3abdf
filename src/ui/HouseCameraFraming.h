// HouseCameraFraming: while a house's screen is open the camera rig glides so the tapped house
// stands in the free strip above the screen's window, and glides back when the screen closes.
// Without it the screen showed whatever part of the passage the camera happened to look at.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "ui/PanelIds.h"

class CameraController;

namespace platform {
class Camera;
}

class HouseCameraFraming : public platform::Component {
public:
    static constexpr float GLIDE_TIME = 0.4f;
    // Where the house goes when the screen has no window to keep clear of (viewport height).
    static constexpr float DEFAULT_VIEWPORT_Y = 0.75f;

    // The live instance on the rig, or null.
    static HouseCameraFraming* Instance();

    // Frames `house` for the panel now open, if it is a screen other than the game screen.
    void FrameForOpenPanel(platform::Vector3 house);
    bool IsFraming() const { return _framedPanel >= 0; }

    // The rig position that puts `house` at `screenPoint` (device pixels), moving only in the
    // rig's x and y; the rig position itself when the view cannot be solved.
    static platform::Vector3 RigPositionFor(const platform::Camera& camera, platform::Vector3 rig,
                                            platform::Vector3 house, platform::Vector2 screenPoint);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPanelClosed(const Modules::UI::PanelIds& id);
    platform::Vector2 TargetScreenPoint(int panelId) const;
    void Glide(platform::Vector3 target);
    platform::Routine GlideRoutine(platform::Vector3 target);

    CameraController* Rig() const;

    int _framedPanel = -1;
    platform::Vector3 _returnPosition{0.0f};
    platform::RoutineHandle _glide;
};
