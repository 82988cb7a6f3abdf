// Route lookup by id.
#include "crowds/DestinationsRoute.h"

#include "platform/object.h"

// Compares ids exactly and in the order the children are returned, so a later route with a
// duplicate id is never reached.
DestinationsRoute* DestinationsRoute::Find(const platform::GameObject& root,
                                           const std::string& routeId) {
    for (DestinationsRoute* route : root.GetComponentsInChildren<DestinationsRoute>(true)) {
        if (route->_routeId == routeId) return route;
    }
    return nullptr;
}
