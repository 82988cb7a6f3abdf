// Keeps an object upright in the world (a label or marker on a turning vehicle): after each
// frame's movement its world rotation is reset to identity.
#pragma once

#include "platform/component.h"

class ZeroRotationSetter : public platform::Component {
public:
    void LateUpdate() override;
};
