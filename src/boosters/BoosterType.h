// The kinds of timed booster. Saved inside booster records, so the values are part of the save
// format.
#pragma once

enum class BoosterType : int { None = 0, Autotap = 1, Income2X = 2, Collect1 = 3 };
