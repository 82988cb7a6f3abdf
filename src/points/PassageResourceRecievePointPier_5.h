// The fifth passage's loading pier: transfer trains bring full carriages to a crane, which
// swings each load onto the vehicle; an empty carriage moves up, an empty train leaves and the
// next one comes in.
#pragma once

#include "points/PassageResourcePointBase.h"

#include <vector>

class Crane_5;
class ResourceTransferTrain;

namespace platform {
class Template;
class Transform;
} // namespace platform

class PassageResourceRecievePointPier_5 : public PassageResourceRecievePointBase {
public:
    // Fixed wait before the first train sets off.
    static constexpr float FIRST_TRAIN_DELAY = 1.0f;

    ResourceTransferTrain* ActiveTrain() const { return _activeTrain; }
    std::size_t TrainCount() const { return _createdTrains.size(); }

    void Start() override;
    void OnDestroy() override;
    void OnTimeScaleFactorUpdate(float factor) override;
    void Pause() override;

    Crane_5* _crane = nullptr;
    const platform::Template* _trainPrefab = nullptr;
    platform::Transform* _startTrainTransform = nullptr;
    platform::Transform* _middleTrainTransform = nullptr;
    platform::Transform* _endTrainTransform = nullptr;
    float _appearDuration = 2.0f;
    float _disappearDuration = 2.0f;
    float _carriageShiftDuration = 1.0f;
    std::vector<ResourceTransferTrain*> _createdTrains;
    ResourceTransferTrain* _activeTrain = nullptr;

protected:
    void StartExchange() override {}
    void Step(float scaledDelta, float delta) override;
    bool PropsBusy() const override;

private:
    void CallTrain();
    void OnCarriageEmptied(ResourceTransferTrain* train);
    void OnEmptied(ResourceTransferTrain* train);
    void OnTaken();
    void OnReleased();

    float _firstTrainTimer = FIRST_TRAIN_DELAY;
    bool _working = false;
    // A train on its way in, not yet active.
    ResourceTransferTrain* _arrivingTrain = nullptr;
    std::vector<ResourceTransferTrain*> _leavingTrains;
};
