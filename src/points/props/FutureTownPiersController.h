// Hands out the future town's piers: each car gets a free receiving pier, then a free releasing
// one, giving back the one it held; a car keeps its lane from pier to pier.
#pragma once

#include "platform/component.h"

#include <map>
#include <vector>

class BezierPathComponent;
class FutureTownPier;
class ITransport;

class FutureTownPiersController : public platform::Component {
public:
    static constexpr int RANDOM_LANES = 3;

    // Null (logged once) when no pier of the kind is free or it lacks the lane: a content
    // fault the vehicle waits out.
    const BezierPathComponent* GetRecievePath(const ITransport* transport);
    const BezierPathComponent* GetReleasePath(const ITransport* transport);

    struct Route {
        FutureTownPier* pier = nullptr;
        int lane = 0;
    };
    const std::map<const ITransport*, Route>& Routes() const { return _routes; }

    void OnEnable() override;

    std::vector<FutureTownPier*> _recievePiers;
    std::vector<FutureTownPier*> _releasePiers;

private:
    const BezierPathComponent* Take(const ITransport* transport, std::vector<FutureTownPier*>& from,
                                    std::vector<FutureTownPier*>& giveBackTo, const char* kind);

    std::vector<FutureTownPier*> _availableRecievePiers;
    std::vector<FutureTownPier*> _availableReleasePiers;
    std::map<const ITransport*, Route> _routes;
    bool _reported = false;
};
