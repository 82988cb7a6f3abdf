// The workers a point has out: taken from the pool, walked through their legs, and given back
// when their last leg ends. The point polls the crew each frame, so walks need no callbacks.
#pragma once

#include "platform/math.h"

#include <vector>

class Worker;

namespace platform {
class Template;
class Transform;
} // namespace platform

class WorkerCrew {
public:
    struct Trip {
        Worker* worker = nullptr;
        int leg = 0;
        // What the trip is for (a pile place, an item index...), the point's business.
        int tag = -1;
    };

    // A worker from the pool of `prefab` under `parent` at `position`; null without a pool.
    Worker* Spawn(const platform::Template& prefab, platform::Transform& parent,
                  platform::Vector3 position, int tag, float timeScale);
    // Trips whose worker stopped walking this frame, for the point to advance or end.
    template <class F>
    void ForEachArrived(F&& onArrived);
    // Ends a trip: the worker goes back to its pool.
    void Finish(std::size_t index);
    void SetTimeScale(float timeScale);
    // Gives every worker back (the point is going away or starts over).
    void Clear();
    // Drops the trips without touching the workers (they go down with the point's scene).
    void Forget() { _trips.clear(); }

    std::size_t Size() const { return _trips.size(); }
    const std::vector<Trip>& Trips() const { return _trips; }
    std::vector<Trip>& Trips() { return _trips; }

private:
    std::vector<Trip> _trips;
};

#include "points/props/Worker.h"

template <class F>
void WorkerCrew::ForEachArrived(F&& onArrived) {
    for (std::size_t i = _trips.size(); i-- > 0;) {
        if (_trips[i].worker == nullptr || _trips[i].worker->IsMoving()) continue;
        onArrived(i, _trips[i]);
    }
}
