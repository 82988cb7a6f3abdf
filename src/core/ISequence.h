// One step of a scripted sequence (the loading sequence, tutorials): `Init` prepares it
// synchronously, `Do` returns the routine that carries it out, possibly over several frames.
// A player calls Init immediately before Do and starts the next step only after Do has ended.
#pragma once

#include "platform/routine.h"

#include <string>

class ISequence {
public:
    virtual ~ISequence() = default;
    virtual void Init() = 0;
    virtual platform::Routine Do() = 0;
    // The registered type name, for log lines ("DefaultTemplate.LoadScene").
    virtual std::string TypeName() const = 0;
};
