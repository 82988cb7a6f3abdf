// One figure of a passenger group: its colour and whether it bounces (standing) or sits still.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

#include <string>

class PassengerInternal : public platform::Component {
public:
    bool IsActive() const { return _isActive; }
    void SetAnimated(bool active) { _isActive = active; }

    std::string _colorId;
    platform::Color _color;
    bool _isActive = true;
};
