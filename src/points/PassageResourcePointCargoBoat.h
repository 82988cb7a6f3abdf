// The cargo boat's pair: workers carry boxes from a yard onto the boat, and at the far pier a
// loader car fetches the pile the boat leaves behind.
#pragma once

#include "points/PassageResourcePointBase.h"
#include "points/WorkerCrew.h"
#include "transport/PierTargetAreaComponent.h"

#include <vector>

class PassageLoaderCar;

namespace platform {
class GameObject;
class Template;
class Transform;
} // namespace platform

class PassageResourceRecievePointCargoBoat : public PassageResourceRecievePointBase {
public:
    static constexpr float DURATION = 2.0f;
    static constexpr float WALK_TO_TARGET = 1.0f;
    static constexpr float WALK_BACK = 2.0f;

    const WorkerCrew& Crew() const { return _crew; }

    void OnDestroy() override;
    void OnTimeScaleFactorUpdate(float factor) override;
    void Pause() override;

    const platform::Template* _workerPrefab = nullptr;
    RectArea _workersSpawnArea;
    RectArea _workerTargetArea;

protected:
    void StartExchange() override;
    void Step(float scaledDelta, float delta) override;

private:
    WorkerCrew _crew;
};

class PassageResourceReleasePointCargoBoat : public PassageResourceReleasePointBase {
public:
    static constexpr float DURATION = 1.5f;

    int ShownPileCount() const;

    void Start() override;
    void OnTimeScaleFactorUpdate(float factor) override;
    void Pause() override;

    std::vector<platform::GameObject*> _resources;
    PassageLoaderCar* _loaderCar = nullptr;
    platform::Transform* _targetPoint = nullptr;
    platform::Transform* _startPoint = nullptr;
    int _currentCount = 0;

protected:
    void StartExchange() override;
    void Step(float scaledDelta, float delta) override;
    bool PropsBusy() const override { return _phase != Phase::Idle; }

private:
    enum class Phase { Idle, Out, Back };
    void SetMirrored(bool mirrored);

    Phase _phase = Phase::Idle;
    std::vector<platform::GameObject*> _collectList;
    float _stepElapsed = 0.0f;
    int _steps = 0;
};

// The cargo plane's points stage their goods as the cargo boat's.
class PassageResourceRecievePointCargoPlane : public PassageResourceRecievePointCargoBoat {};
class PassageResourceReleasePointCargoPlane : public PassageResourceReleasePointCargoBoat {};
