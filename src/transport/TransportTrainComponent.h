// A train: its runs are driven by the future-town hangar through its movement controller, so the
// vehicle itself runs no trip cycle of its own.
#pragma once

#include "transport/TransportComponent.h"

class TransportTrainComponent : public TransportComponent {
public:
    void MoveCircle() override {}
};
