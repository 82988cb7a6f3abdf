// A named walking route placed in a passage scene (the helicopter's way off the pad, a hangar's
// exits). Receivers look their route up by id among the scene's routes.
#pragma once

#include "crowds/Destination.h"
#include "platform/component.h"

#include <string>
#include <vector>

namespace platform {
class GameObject;
}

class DestinationsRoute : public platform::Component {
public:
    const std::string& RouteId() const { return _routeId; }
    const std::vector<Destination>& Destinations() const { return _destinations; }

    // The first route named `routeId` under `root` (inactive objects included), or null.
    static DestinationsRoute* Find(const platform::GameObject& root, const std::string& routeId);

    std::string _routeId;
    std::vector<Destination> _destinations;
};
