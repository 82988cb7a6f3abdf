// Canvas: the root of a UI tree. It covers the device screen and scales a 1080×1920 reference
// layout to it by matching width. Canvases also answer hit tests: the topmost raycast-target
// graphic under a point whose groups do not stop raycasts.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui_draw_list.h"

#include <span>

namespace platform::ui {

class Canvas : public Component, public BaseRaycaster {
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    // Higher orders are on top; equal orders stack in enable order.
    int sortingOrder = 0;
    Vector2 referenceResolution{REFERENCE_WIDTH, REFERENCE_HEIGHT};

    // Canvas units → device pixels.
    float scaleFactor() const;
    // The whole device screen, in pixels.
    Rect ScreenRect() const;

    // The topmost raycast target under `screenPoint` on this canvas; false when none.
    bool RaycastTop(Vector2 screenPoint, RaycastResult& out) const;

    // Enabled root canvases, bottom first.
    static std::span<Canvas* const> All();
    // The topmost hit over every canvas.
    static bool RaycastAll(Vector2 screenPoint, RaycastResult& out);

    // The canvas's triangles for the renderer, rebuilt after each frame's layout.
    const UiDrawList& drawList() const { return _drawList; }
    void RebuildDrawList();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override {
        if (UiDrawLists::IsDrawn()) RebuildDrawList();
    }

private:
    UiDrawList _drawList;
};

} // namespace platform::ui
