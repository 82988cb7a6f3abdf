// The boat passage's pair: conveyor belts bring the goods to the boat, one belt per lighthouse
// stage, and transfer cars take them away at the far pier.
#pragma once

#include "points/PassageResourcePointBase.h"

#include <vector>

class AssemblyLine;
class PassageLightHouseDataController;
class ResourceTransferCar;

namespace platform {
class Template;
class Transform;
} // namespace platform

class PassageResourceRecievePointBoat : public PassageResourceRecievePointBase {
public:
    static constexpr float DURATION = 1.7f;

    int ActiveLinesCount() const { return _activeLinesCount; }
    // The belts that took a share of the running exchange.
    int LinesInExchange() const { return _linesInExchange; }
    // Re-reads the lighthouse stage (tests and the lighthouse's upgrade event).
    virtual void UpdateLines();
    int LighthouseStage() const;

    void Start() override;
    void OnDestroy() override;

    std::vector<AssemblyLine*> _assemblyLines;
    int _activeLinesCount = 0;
    PassageLightHouseDataController* _passageLightHouseDataController = nullptr;

protected:
    void StartExchange() override;
    void Step(float scaledDelta, float delta) override;
    bool PropsBusy() const override;

private:
    void OnLighthouseUpgraded(PassageLightHouseDataController* lighthouse);
    void OnLineItem();
    void OnLineDone();

    bool _startPending = false;
    int _linesInExchange = 0;
    int _linesDone = 0;
    bool _subscribed = false;
};

class PassageResourceReleasePointBoat : public PassageResourceReleasePointBase {
public:
    static constexpr float DURATION = 1.0f;
    // A car holding more than this after a placing drives off.
    static constexpr int FULL_CAR_COUNT = 15;
    static constexpr float ARRIVE_DURATION = 2.0f;
    static constexpr float LEAVE_DURATION = 4.0f;

    const std::vector<ResourceTransferCar*>& AvailableTransfers() const {
        return _availableTransfers;
    }
    std::size_t LeavingCount() const { return _leavingTransfers.size(); }

    void Awake() override;

    platform::Transform* _recievePoint = nullptr;
    platform::Transform* _exitPoint = nullptr;
    const platform::Template* _resourceTransferCarPrefab = nullptr;
    ResourceTransferCar* _readyCar = nullptr;
    std::vector<ResourceTransferCar*> _availableTransfers;

protected:
    virtual float PlaceDuration() const { return DURATION; }
    void StartExchange() override {}
    void Step(float scaledDelta, float delta) override;

private:
    void OnPlaced();

    std::vector<ResourceTransferCar*> _leavingTransfers;
    bool _placing = false;
};

// The third passage's boat points behave as the boat's.
class PassageResourceRecievePointPier_3 : public PassageResourceRecievePointBoat {};
class PassageResourceReleasePointPier_3 : public PassageResourceReleasePointBoat {};

// The ninth passage's far pier loads its cars more slowly.
class PassageResourceReleasePointPier_9 : public PassageResourceReleasePointBoat {
public:
    static constexpr float DURATION = 2.0f;

protected:
    float PlaceDuration() const override { return DURATION; }
};
