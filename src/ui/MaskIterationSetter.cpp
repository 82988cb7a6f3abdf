// MaskIterationSetter.
#include "ui/MaskIterationSetter.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/sprite_renderer.h"

// Applied on every enable rather than once: the first enable comes before Start, and a pooled
// object re-enabled later may have gained sprites (a new marker, a swapped model) since.
void MaskIterationSetter::OnEnable() {
    Apply();
}

void MaskIterationSetter::Apply() const {
    if (_maskInteraction < 0 || _maskInteraction > 2) {
        platform::Log::Errorf("ui",
                              "MaskIterationSetter on \"{}\": _maskInteraction {} is not 0, 1 "
                              "or 2; sprites left as they are",
                              name(), _maskInteraction);
        return;
    }
    const auto interaction = static_cast<platform::SpriteMaskInteraction>(_maskInteraction);
    for (auto* sprite : gameObject().GetComponentsInChildren<platform::SpriteRenderer>(true))
        sprite->maskInteraction = interaction;
}
