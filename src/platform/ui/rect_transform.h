// RectTransform: the layout rectangle of a UI node, placed inside its parent's rectangle by
// anchors, pivot, anchored position and size delta (all in canvas units). Screen rectangles are
// computed on demand from the chain up to the canvas, in device pixels.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"

namespace platform::ui {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    Vector2 sizeDelta() const { return _sizeDelta; }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Stretches over the whole parent.
    void SetFullStretch();

    // This rectangle given the parent's, both in device pixels; `scale` is canvas units → px.
    Rect ComputeRect(const Rect& parentPx, float scale) const;
    // In device pixels (origin bottom left). Without a canvas above, one unit is one pixel.
    Rect ScreenRect() const;
    // Width and height in canvas units.
    Vector2 Size() const;

    // The canvas this node is drawn on (the nearest one above, itself included), or null.
    Canvas* FindCanvas() const;
    // The RectTransform of the parent object, or null.
    RectTransform* ParentRect() const;

    // Raised when one of this node's own values changes.
    Event<> OnChanged;

private:
    void Changed() { OnChanged.Raise(); }

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

} // namespace platform::ui
