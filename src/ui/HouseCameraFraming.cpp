// House framing: the rig's offset for a house, the glides there and back.
#include "ui/HouseCameraFraming.h"

#include "platform/camera.h"
#include "platform/object.h"
#include "platform/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"
#include "ui/CameraController.h"
#include "ui/GUIScreen.h"
#include "ui/UI.h"

#include <algorithm>
#include <cmath>

namespace {
// Moves the camera rig so that a house appears in the free space above an open window, and back
// when that panel closes. FrameForOpenPanel remembers the rig's position and the panel, works out
// the target from the window's screen rectangle and starts a glide. OnPanelClosed starts the
// return glide for that same panel. Both directions share one glide routine, which gives way
// whenever the rig is moving by itself.
HouseCameraFraming* gInstance = nullptr;
} // namespace

HouseCameraFraming* HouseCameraFraming::Instance() {
    return gInstance;
}

void HouseCameraFraming::OnEnable() {
    gInstance = this;
    // Removing first keeps a single subscription even if enabling happens twice in a row.
    Modules::UI::GUIScreen::OnPanelClosed.Remove(this, &HouseCameraFraming::OnPanelClosed);
    Modules::UI::GUIScreen::OnPanelClosed.Add(this, &HouseCameraFraming::OnPanelClosed);
}

void HouseCameraFraming::OnDisable() {
    // Another instance may have taken the slot since; only its current holder clears it.
    if (gInstance == this) gInstance = nullptr;
    Modules::UI::GUIScreen::OnPanelClosed.Remove(this, &HouseCameraFraming::OnPanelClosed);
    _framedPanel = -1;
}

CameraController* HouseCameraFraming::Rig() const {
    return GetComponent<CameraController>();
}

// Solves for the rig shift that brings the house to screenPoint. Example: at 100 pixels per unit
// on both axes, a house seen at (700, 300) and wanted at (500, 400) misses by (200, -100), so the
// rig moves by (2, -1). The rig's z stays as it is.
platform::Vector3 HouseCameraFraming::RigPositionFor(const platform::Camera& camera,
                                                     platform::Vector3 rig, platform::Vector3 house,
                                                     platform::Vector2 screenPoint) {
    // Moving the rig by d shows the house where the point house - d stands now; the projection
    // is linear (orthographic), so two unit steps give the whole map.
    auto screen = [&camera](platform::Vector3 p) {
        const platform::Vector3 s = camera.WorldToScreenPoint(p);
        return platform::Vector2(s.x, s.y);
    };
    const platform::Vector2 at = screen(house);
    const platform::Vector2 jx = screen(house + platform::Vector3(1.0f, 0.0f, 0.0f)) - at;
    const platform::Vector2 jy = screen(house + platform::Vector3(0.0f, 1.0f, 0.0f)) - at;
    const float det = jx.x * jy.y - jy.x * jx.y;
    // A determinant near zero means the two axes fall on one screen line and no shift can be
    // solved for. The negated test also catches NaN; the rig then stays put.
    if (!(std::fabs(det) > 1e-4f)) return rig;
    const platform::Vector2 miss = at - screenPoint;
    // Cramer's rule for dx * jx + dy * jy = miss.
    const float dx = (miss.x * jy.y - jy.x * miss.y) / det;
    const float dy = (jx.x * miss.y - miss.x * jx.y) / det;
    return rig + platform::Vector3(dx, dy, 0.0f);
}

platform::Vector2 HouseCameraFraming::TargetScreenPoint(int panelId) const {
    const float width = platform::ui::ScreenInfo::width();
    const float height = platform::ui::ScreenInfo::height();
    float y = height * DEFAULT_VIEWPORT_Y;
    // Midway between the window's top and the screen's top, where the backdrop alone covers
    // the world.
    auto* ui = Modules::UI::UI::Instance();
    platform::GameObject* panel = ui != nullptr ? ui->PanelObject(panelId) : nullptr;
    if (panel != nullptr) {
        for (platform::Transform* child : panel->transform().children()) {
            auto* rect = child->gameObject().GetComponent<platform::ui::RectTransform>();
            if (rect == nullptr || child->gameObject().name() != "Window") continue;
            const float top = rect->ScreenRect().yMax();
            // With a screen 1920 high and a window top at 1200, y becomes 1560. A window reaching
            // the screen's top leaves no gap, so the default height stays.
            if (top < height) y = (top + height) * 0.5f;
            break;
        }
    }
    return {width * 0.5f, y};
}

void HouseCameraFraming::FrameForOpenPanel(platform::Vector3 house) {
    CameraController* rig = Rig();
    auto* ui = Modules::UI::UI::Instance();
    // While the rig is moving the request is dropped, not queued.
    if (rig == nullptr || ui == nullptr || rig->IsMoving()) return;
    const int panel = ui->CurrentPanelId();
    if (panel == Modules::UI::ToInt(Modules::UI::PanelIds::Main)) return;
    platform::GameObject* cameraObject = rig->GameCamera();
    const platform::Camera* camera =
        cameraObject != nullptr ? cameraObject->GetComponent<platform::Camera>() : nullptr;
    if (camera == nullptr) camera = platform::Camera::main();
    if (camera == nullptr) return;
    // A second house screen over the first keeps the way back to where the player was.
    if (!IsFraming()) _returnPosition = rig->Position();
    // Set only after the check above, which needs to know whether a framing was already active.
    _framedPanel = panel;
    // Camera and rig are both read at their current place, so this also works from the middle of
    // an earlier glide.
    Glide(RigPositionFor(*camera, rig->Position(), house, TargetScreenPoint(panel)));
}

void HouseCameraFraming::OnPanelClosed(const Modules::UI::PanelIds& id) {
    // Only the panel framed last brings the camera back; closing one it replaced changes nothing.
    if (!IsFraming() || Modules::UI::ToInt(id) != _framedPanel) return;
    _framedPanel = -1;
    Glide(_returnPosition);
}

void HouseCameraFraming::Glide(platform::Vector3 target) {
    // Two glides at once would both write the rig's position each frame, so the old one stops
    // first.
    if (_glide.IsValid()) StopRoutine(_glide);
    _glide = StartRoutine(GlideRoutine(target));
}

platform::Routine HouseCameraFraming::GlideRoutine(platform::Vector3 target) {
    CameraController* rig = Rig();
    if (rig == nullptr) co_return;
    const platform::Vector3 start = rig->Position();
    float t = 0.0f;
    while (t < GLIDE_TIME) {
        // A passage move started meanwhile owns the rig.
        if (rig->IsMoving()) co_return;
        const float k = t / GLIDE_TIME;
        // Smoothstep easing, slow at both ends: a quarter of the time covers about 16% of the way,
        // half the time covers 50%.
        rig->SetPositionProperty(start + (target - start) * (k * k * (3.0f - 2.0f * k)));
        t += platform::Time::deltaTime();
        co_await platform::NextFrame{};
    }
    // The loop ends before k reaches 1, so the exact target is set here, unless the rig began a
    // move during the last wait.
    if (!rig->IsMoving()) rig->SetPositionProperty(target);
}
