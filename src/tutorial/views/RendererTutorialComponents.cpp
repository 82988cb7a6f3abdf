// Tutorial highlight handles for the render order rule.
#include "tutorial/views/RendererTutorialComponents.h"

#include "platform/ui/image.h"
#include "tutorial/TutorialEvents.h"

namespace Quavelo {

void RendererTutorialComponent::OnEnable() {
    if (_registered) return;
    _registered = true;
    TutorialEvents::OnRenderTutorial.Raise(this, true);
}

void RendererTutorialComponent::OnDisable() {
    if (!_registered) return;
    _registered = false;
    TutorialEvents::OnRenderTutorial.Raise(this, false);
    // Out of the rule: the next enable starts drawing for itself.
    EnableRenderer(true);
}

void RendererTutorialComponent::EnableRenderer(bool enabled) {
    _allowed = enabled;
    SetRendererEnabled(enabled);
}

void RendererTutorialImageComponent::SetRendererEnabled(bool enabled) {
    // Switching on is left to the hand, which knows whether its target is on screen.
    if (enabled) return;
    if (_image != nullptr && _image->enabled() != enabled) _image->SetEnabled(enabled);
}

void RendererTutorialMeshComponent::SetRendererEnabled(bool enabled) {
    if (enabled && _ownerEnables) return;
    if (_renderer != nullptr && _renderer->enabled() != enabled) _renderer->SetEnabled(enabled);
}

} // namespace Quavelo
