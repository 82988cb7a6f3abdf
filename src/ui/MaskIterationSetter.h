// Sets how every sprite renderer below an object meets sprite masks (none, visible inside,
// visible outside), so a whole prefab of ground sprites can be masked from its root.
#pragma once

#include "platform/component.h"

class MaskIterationSetter : public platform::Component {
public:
    // 0 none, 1 visible inside the mask, 2 visible outside the mask.
    explicit MaskIterationSetter(int maskInteraction = 0) : _maskInteraction(maskInteraction) {}

    void OnEnable() override;

    int maskInteraction() const { return _maskInteraction; }
    // Sets every SpriteRenderer on this object and all its descendants, inactive ones included.
    void Apply() const;

private:
    int _maskInteraction = 0;
};
