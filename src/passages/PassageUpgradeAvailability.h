// Whether anything on a bought passage can be bought or taken with the continent's money and
// level: a house for sale, a crew member, a vehicle, the lighthouse or a passage-wide upgrade.
#pragma once

class PassageComponent;

namespace PassageUpgradeAvailability {

bool IsAnyUpgradeAvailable(const PassageComponent& passage);

} // namespace PassageUpgradeAvailability
