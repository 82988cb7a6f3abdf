// What the camera needs from a passage on the continent map: where it stands and its
// neighbours. The active passage component of the passage scenes provides it.
#pragma once

#include "platform/math.h"

class ICameraPassage {
public:
    virtual ~ICameraPassage() = default;
    virtual platform::Vector3 PassagePosition() const = 0;
    // Either may be null at the ends of the chain.
    virtual ICameraPassage* PreviousPassage() const = 0;
    virtual ICameraPassage* NextPassage() const = 0;
};
