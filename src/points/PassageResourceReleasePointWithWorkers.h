// Unloading onto a pile that workers carry away: every delivered item fills one pile place and
// workers walk to the filled places and clear them in the background.
#pragma once

#include "points/PassageResourcePointBase.h"
#include "points/WorkerCrew.h"
#include "transport/PierTargetAreaComponent.h"

#include <vector>

class PassageResourceObject;

namespace platform {
class Template;
}

class PassageResourceReleasePointWithWorkers : public PassageResourceReleasePointBase {
public:
    int ShownPlaceCount() const;
    const std::vector<PassageResourceObject*>& ResourceObjects() const { return _resourceObjects; }
    const WorkerCrew& Crew() const { return _crew; }

    void Start() override;
    void OnDestroy() override;
    void OnTimeScaleFactorUpdate(float factor) override;
    void Pause() override;

    const platform::Template* _workerPrefab = nullptr;
    RectArea _spawnRect;
    float _workerMoveDuration = 1.2f;
    int _currentCount = 0;

protected:
    void StartExchange() override;
    void Step(float scaledDelta, float delta) override;
    // Seconds over which one release shows its items; 0 shows them at once.
    virtual float ReleaseDuration() const { return 0.0f; }
    // Fixed wait after the items before the vehicle is let go.
    virtual float FinalWait() const { return 0.0f; }
    // Where a worker walks to fetch the item at `place`.
    virtual platform::Vector3 FetchPoint(const PassageResourceObject& place) const;
    void SendWorkers();

    std::vector<PassageResourceObject*> _resourceObjects;
    WorkerCrew _crew;

private:
    // Shows the next hidden place; false when none is left.
    bool ShowNextPlace();

    bool _releasing = false;
    float _stepElapsed = 0.0f;
    float _finalTimer = -1.0f;
    std::vector<int> _freePlaces;
};

class PassageResourceReleasePointPier_5 : public PassageResourceReleasePointWithWorkers {
public:
    float _releaseDuration = 2.0f;

protected:
    float ReleaseDuration() const override { return _releaseDuration; }
};

class PassageResourceReleasePointHangar_5 : public PassageResourceReleasePointPier_5 {
public:
    static constexpr float FINAL_WAIT = 0.2f;

protected:
    float FinalWait() const override { return FINAL_WAIT; }
};

// The fishing pier's workers fetch each item from the quay's edge in front of it.
class PassageResourceReleasePointPier_6 : public PassageResourceReleasePointWithWorkers {
public:
    static constexpr float TARGET_POINT_MAX_POSITION_Z = -8.7f;
    float _releaseDuration = 2.0f;

protected:
    float ReleaseDuration() const override { return _releaseDuration; }
    platform::Vector3 FetchPoint(const PassageResourceObject& place) const override;
};
