// A seat marker inside a vehicle body, counted by the body's passenger places.
#pragma once

#include "platform/component.h"

class PassangerPlace : public platform::Component {};
