// Pooling of a point's workers.
#include "points/WorkerCrew.h"

#include "core/PoolManager.h"
#include "platform/object.h"

// Lends pooled workers to a point and tracks each as a trip until Finish returns it. Spawn places
// and activates the worker before recording the trip, and the caller starts the walk.
Worker* WorkerCrew::Spawn(const platform::Template& prefab, platform::Transform& parent,
                          platform::Vector3 position, int tag, float timeScale) {
    PoolManager* pools = PoolManager::Instance();
    if (pools == nullptr) return nullptr;
    auto* worker = pools->GetObject<Worker>(prefab);
    if (worker == nullptr) return nullptr;
    worker->transform().SetParent(&parent, true);
    worker->transform().SetPosition(position);
    worker->gameObject().SetActive(true);
    worker->_currentTimeScale = timeScale;
    // Finish does not take a worker's box away, so a reused one may still hold the last.
    worker->ReleaseBox();
    // A point rarely has more out at once; growing past it is the rare case.
    if (_trips.capacity() == 0) _trips.reserve(64);
    _trips.push_back(Trip{worker, 0, tag});
    return worker;
}

// Erasing shifts later trips down by one, so indices above this one become stale.
void WorkerCrew::Finish(std::size_t index) {
    Worker* worker = _trips[index].worker;
    _trips.erase(_trips.begin() + static_cast<long>(index));
    if (worker == nullptr) return;
    if (PoolManager* pools = PoolManager::Instance()) pools->ReturnToPool(worker);
}

void WorkerCrew::SetTimeScale(float timeScale) {
    for (Trip& t : _trips)
        if (t.worker != nullptr) t.worker->_currentTimeScale = timeScale;
}

// Finishing from the end avoids shifting the remaining trips.
void WorkerCrew::Clear() {
    while (!_trips.empty()) Finish(_trips.size() - 1);
}
