// Start-up wiring.
#pragma once
#include "economy/hud/MoneyBar.h"
#include "passages/Passage.h"
