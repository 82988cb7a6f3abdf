// Passage model, allowed to use the economy.
#pragma once
#include "economy/Money.h"
