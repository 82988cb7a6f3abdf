// A helicopter's cabin: boarding passengers vanish inside once they reach the door, and on
// unloading they reappear and walk the passage's "helicopter_route" off the pad before heading
// for the crowd's exit.
#pragma once

#include "crowds/PeopleReciever.h"

#include <string>
#include <utility>
#include <vector>

class DestinationsRoute;

class PeopleRecieverHelicopter : public PeopleReciever {
public:
    static constexpr const char* ROUTE_ID = "helicopter_route";
    static constexpr float EXIT_WALK_DURATION = 2.0f;

    void Initialize(CrowdController* crowdController,
                    TransportPassengersPlacesController* passengersPlacesController,
                    double takePeopleDuration, int capacity) override;
    DestinationsRoute* ExitRoute() const { return _exitRoute; }

    void OnDestroy() override;

protected:
    void RecievePassengerInternal(Passenger* passenger, float duration,
                                  platform::Vector3 targetPoint) override;
    void ReleasePassengerInternal(Passenger* passenger, platform::Vector3 targetPosition,
                                  float delay) override;

private:
    struct Walk {
        Passenger* passenger;
        std::size_t nextStop;
        platform::Vector3 exit;
    };
    void OnStopReached(Passenger* passenger);

    DestinationsRoute* _exitRoute = nullptr;
    // Passengers on the route; reserved once so an unload does not allocate.
    std::vector<Walk> _walks;
};
