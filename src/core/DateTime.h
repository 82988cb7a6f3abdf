// The game's date-time and time-span values are the engine layer's .NET-compatible ones.
#pragma once

#include "platform/clock.h"

using DateTime = platform::DateTime;
using DateTimeKind = platform::DateTimeKind;
using TimeSpan = platform::TimeSpan;
