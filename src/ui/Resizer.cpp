// Resizer behaviour.
#include "ui/Resizer.h"

#include "platform/object.h"
#include "platform/ui/rect_transform.h"
#include "ui/RectTransformListener.h"

// Copies a target rectangle's size, plus an offset, onto its own rectangle. Awake finds or adds
// the listener on the target, and OnEnable and OnDisable attach and detach Apply.
Resizer::Resizer(platform::ui::RectTransform* targetRect, platform::Vector2 offset)
    : _targetRect(targetRect), _offsetVector(offset) {}

void Resizer::Awake() {
    auto* target = _targetRect.Get();
    if (target == nullptr) return;
    auto* l = target->gameObject().GetComponent<RectTransformListener>();
    if (l == nullptr) l = target->gameObject().AddComponent<RectTransformListener>();
    _listener = l;
}

void Resizer::OnEnable() {
    if (auto* l = _listener.Get()) {
        // Removing first keeps a single subscription if OnEnable runs again.
        l->OnRectChanged.Remove(this, &Resizer::Apply);
        l->OnRectChanged.Add(this, &Resizer::Apply);
    }
    // Size changes made while disabled were not heard, so catch up now.
    Apply();
}

void Resizer::OnDisable() {
    if (auto* l = _listener.Get()) l->OnRectChanged.Remove(this, &Resizer::Apply);
}

void Resizer::Apply() {
    auto* target = _targetRect.Get();
    auto* rt = GetComponent<platform::ui::RectTransform>();
    if (target == nullptr || rt == nullptr) return;
    rt->SetSizeDelta(target->Size() + _offsetVector);
}
