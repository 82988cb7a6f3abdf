// The vehicle's evolve face; it behaves as the plain evolve face (the body swap follows the
// vehicle's level).
#pragma once

#include "passages/upgrade_panel/GUIUpgradebleItemButtonEvolve.h"

class GUIUpgradebleItemButtonEvolveTransport : public GUIUpgradebleItemButtonEvolve {};
