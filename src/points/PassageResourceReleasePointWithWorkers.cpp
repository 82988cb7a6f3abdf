// Pile places filled by a release and the workers that clear them.
#include "points/PassageResourceReleasePointWithWorkers.h"

#include "platform/object.h"
#include "platform/transform.h"
#include "points/PassageResourceObject.h"
#include "points/PointRandom.h"

#include <algorithm>

namespace {
// Turns released items into visible pile places and sends pooled workers to carry them off. Start
// gathers the places by walking the hierarchy depth first, which also fixes the order in which
// they fill. StartExchange shows the first item, Step shows the rest at even intervals, and
// SendWorkers then gives each free shown place a worker. Completing the exchange does not wait for
// the workers: Step advances their trips before it looks at the exchange. A trip's tag is an index
// into _resourceObjects, so that list must not be reordered while workers are out.
void CollectBelow(platform::Transform& t, std::vector<PassageResourceObject*>& out) {
    for (platform::Transform* child : t.children()) {
        if (auto* o = child->gameObject().GetComponent<PassageResourceObject>()) out.push_back(o);
        CollectBelow(*child, out);
    }
}
} // namespace

void PassageResourceReleasePointWithWorkers::Start() {
    _resourceObjects.clear();
    CollectBelow(transform(), _resourceObjects);
    for (PassageResourceObject* o : _resourceObjects) o->gameObject().SetActive(false);
    _freePlaces.reserve(_resourceObjects.size());
}

void PassageResourceReleasePointWithWorkers::OnDestroy() {
    _crew.Forget();
    PassageResourceReleasePointBase::OnDestroy();
}

void PassageResourceReleasePointWithWorkers::OnTimeScaleFactorUpdate(float factor) {
    // The base runs first so that the crew receives the time scale it leaves behind.
    PassageResourceReleasePointBase::OnTimeScaleFactorUpdate(factor);
    _crew.SetTimeScale(_currentTimeScale);
}

void PassageResourceReleasePointWithWorkers::Pause() {
    PassageResourceReleasePointBase::Pause();
    _crew.SetTimeScale(_currentTimeScale);
}

int PassageResourceReleasePointWithWorkers::ShownPlaceCount() const {
    int shown = 0;
    for (const PassageResourceObject* o : _resourceObjects)
        if (o->gameObject().activeSelf()) ++shown;
    return shown;
}

platform::Vector3
PassageResourceReleasePointWithWorkers::FetchPoint(const PassageResourceObject& place) const {
    return place.transform().position();
}

platform::Vector3
PassageResourceReleasePointPier_6::FetchPoint(const PassageResourceObject& place) const {
    platform::Vector3 p = place.transform().position();
    // Keeps the place's x and y and replaces just z, so workers stop on one line along the edge.
    p.z = TARGET_POINT_MAX_POSITION_Z;
    return p;
}

bool PassageResourceReleasePointWithWorkers::ShowNextPlace() {
    // The search starts from the front each time, so a place cleared by a worker is reused before
    // later hidden ones.
    for (PassageResourceObject* o : _resourceObjects) {
        if (o->gameObject().activeSelf()) continue;
        o->gameObject().SetActive(true);
        o->_isBusy = false;
        return true;
    }
    return false;
}

void PassageResourceReleasePointWithWorkers::StartExchange() {
    const int n = _exchange.Count();
    // The count stops at the number of places: 15 plus 8 on a pile of 20 gives 20.
    _currentCount = std::clamp(_currentCount + n, 0, static_cast<int>(_resourceObjects.size()));
    _releasing = true;
    _stepElapsed = 0.0f;
    _finalTimer = -1.0f;
    if (ReleaseDuration() <= 0.0f) {
        while (_exchange.Remaining() > 0 && ShowNextPlace()) _exchange.HandOne();
        // Items that found no place are still handed over: with 5 items and 3 hidden places, three
        // go one by one and this call covers the other two.
        _exchange.HandTo(n);
        SendWorkers();
        _releasing = false;
        _exchange.Complete();
        return;
    }
    // The first item shows at once, the others one step apart.
    if (ShowNextPlace()) {
        _exchange.HandOne();
    } else {
        // With the pile full, the entire load counts as handed over and Step goes straight on to
        // the closing wait.
        _exchange.HandTo(n);
    }
}

void PassageResourceReleasePointWithWorkers::SendWorkers() {
    _freePlaces.clear();
    for (std::size_t i = 0; i < _resourceObjects.size(); ++i) {
        const PassageResourceObject* o = _resourceObjects[i];
        // A busy place already has a worker on the way, so a later release must not send a second
        // one.
        if (o->gameObject().activeSelf() && !o->_isBusy) _freePlaces.push_back(static_cast<int>(i));
    }
    const int m = static_cast<int>(_freePlaces.size());
    if (m == 0 || _workerPrefab == nullptr) return;
    for (int j = 0; j < m; ++j) {
        // Drawing from the shrinking list gives a random order in which no place is picked twice.
        const int pick = PointRandom::Index(static_cast<int>(_freePlaces.size()));
        const int place = _freePlaces[pick];
        _freePlaces.erase(_freePlaces.begin() + pick);
        PassageResourceObject* target = _resourceObjects[place];
        Worker* worker = _crew.Spawn(*_workerPrefab, transform(), PointRandom::In(_spawnRect),
                                     place, _currentTimeScale);
        // The place is marked busy only after a worker was obtained, so places left over here are
        // picked up by the next call.
        if (worker == nullptr) return;
        target->_isBusy = true;
        // The second argument grows with j to spread the workers out: four workers and a duration
        // of 1.2 give 0, 0.15, 0.3 and 0.45.
        worker->MoveToPoint(FetchPoint(*target),
                            static_cast<float>(j) / static_cast<float>(m) * 0.5f *
                                _workerMoveDuration,
                            _workerMoveDuration, nullptr);
    }
}

void PassageResourceReleasePointWithWorkers::Step(float scaledDelta, float delta) {
    _crew.ForEachArrived([this](std::size_t index, WorkerCrew::Trip& trip) {
        // Leg 0 ends at the pile place, leg 1 back in the spawn area. Hiding the place and
        // clearing its busy flag makes it available to ShowNextPlace while the worker is still
        // walking back.
        if (trip.leg == 0) {
            trip.leg = 1;
            PassageResourceObject* place = _resourceObjects[trip.tag];
            trip.worker->TakeBox(&place->gameObject());
            place->gameObject().SetActive(false);
            place->_isBusy = false;
            trip.worker->MoveToPoint(PointRandom::In(_spawnRect), 0.0f, 1.5f * _workerMoveDuration,
                                     nullptr);
            return;
        }
        // Erasing the trip here is allowed because ForEachArrived walks from the end; the trip
        // reference must not be used afterwards.
        _crew.Finish(index);
    });
    if (!_exchange.Active() || !_releasing) return;
    if (_exchange.Remaining() > 0) {
        const float step = ReleaseDuration() / static_cast<float>(_exchange.Count());
        _stepElapsed += scaledDelta;
        // A long step can show several items, and the remainder carries over. With 2 s and 8 items
        // the step is 0.25 s: the first shows at 0, the last at 1.75 s, and the workers go at 2 s.
        while (_exchange.Remaining() > 0 && _stepElapsed >= step) {
            _stepElapsed -= step;
            if (ShowNextPlace()) {
                _exchange.HandOne();
            } else {
                _exchange.HandTo(_exchange.Count());
            }
        }
        if (_exchange.Remaining() > 0) return;
        // The last item waits out its own step before the workers go.
        return;
    }
    if (_finalTimer < 0.0f) {
        _stepElapsed += scaledDelta;
        const float step = ReleaseDuration() / static_cast<float>(_exchange.Count());
        if (_stepElapsed < step) return;
        SendWorkers();
        // A wait of 0 falls through and completes in this same step. The wait counts delta, while
        // the item steps above count scaledDelta.
        _finalTimer = FinalWait();
    }
    _finalTimer -= delta;
    if (_finalTimer > 0.0f) return;
    _finalTimer = -1.0f;
    _releasing = false;
    _exchange.Complete();
}
