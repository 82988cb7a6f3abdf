// One item lying at a point: a place of a pile that a delivery fills and a worker clears.
#pragma once

#include "platform/component.h"

class PassageResourceObject : public platform::Component {
public:
    bool _isBusy = false;
};
