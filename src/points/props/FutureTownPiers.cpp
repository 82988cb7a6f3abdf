// Lanes of future-town piers and the pier registry.
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "points/props/FutureTownPier.h"
#include "points/props/FutureTownPiersController.h"
#include "transport/BezierPathComponent.h"

#include <algorithm>

// Collects each pier's lanes from its direct children and lends piers to transports. The
// controller copies its configured lists into two free lists on enable, and both path getters go
// through Take, which moves a pier out of one list and records it in the route map. A car's
// requests must alternate between receiving and releasing, because the pier it held is put into
// the other kind's list.
void FutureTownPier::OnEnable() {
    _lanes.clear();
    for (platform::Transform* child : transform().children()) {
        if (auto* p = child->gameObject().GetComponent<BezierPathComponent>()) _lanes.push_back(p);
    }
}

const BezierPathComponent* FutureTownPier::Lane(int lane) const {
    if (lane < 0 || static_cast<std::size_t>(lane) >= _lanes.size()) return nullptr;
    return _lanes[static_cast<std::size_t>(lane)];
}

void FutureTownPiersController::OnEnable() {
    _availableRecievePiers = _recievePiers;
    _availableReleasePiers = _releasePiers;
    _routes.clear();
}

const BezierPathComponent* FutureTownPiersController::GetRecievePath(const ITransport* transport) {
    return Take(transport, _availableRecievePiers, _availableReleasePiers, "receiving");
}

const BezierPathComponent* FutureTownPiersController::GetReleasePath(const ITransport* transport) {
    return Take(transport, _availableReleasePiers, _availableRecievePiers, "releasing");
}

const BezierPathComponent* FutureTownPiersController::Take(const ITransport* transport,
                                                           std::vector<FutureTownPier*>& from,
                                                           std::vector<FutureTownPier*>& giveBackTo,
                                                           const char* kind) {
    // Stays negative for a car without a route, which then draws a random lane below; a car that
    // held lane 2 asks its next pier for lane 2.
    int lane = -1;
    auto held = _routes.find(transport);
    if (held != _routes.end()) {
        // The pier of the other kind it stood at is free again; the lane goes with the car.
        if (held->second.pier != nullptr) giveBackTo.push_back(held->second.pier);
        lane = held->second.lane;
        _routes.erase(held);
    }
    if (from.empty()) {
        if (!_reported) {
            platform::Log::Errorf("props", "'{}': no free {} pier", name(), kind);
            // The flag is shared with the missing-lane error below, so whichever comes first
            // silences both.
            _reported = true;
        }
        return nullptr;
    }
    const int i = platform::Random::Range(0, static_cast<int>(from.size()));
    FutureTownPier* pier = from[static_cast<std::size_t>(i)];
    from.erase(from.begin() + i);
    if (lane < 0) lane = platform::Random::Range(0, RANDOM_LANES);
    // Recorded before the lane is looked up, so a pier that lacks the lane still counts as held
    // until the car's next request.
    _routes[transport] = {pier, lane};
    const BezierPathComponent* path = pier->Lane(lane);
    if (path == nullptr && !_reported) {
        platform::Log::Errorf("props", "'{}': pier '{}' has no lane {}", name(), pier->name(),
                              lane);
        _reported = true;
    }
    return path;
}
