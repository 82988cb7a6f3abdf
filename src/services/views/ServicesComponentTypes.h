// Prefab factories of the services' components: the consent view and its buttons, and the
// video buttons' availability control.
#pragma once

namespace Quavelo {
void RegisterServicesComponentTypes();
} // namespace Quavelo
