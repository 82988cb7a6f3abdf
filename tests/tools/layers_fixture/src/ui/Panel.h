// The panel system.
#pragma once
#include "platform/ui/text.h"
