// The crowd of one passenger passage: waiting passengers stand on a cluster before the
// receiving pier, vehicles announce their loads (peeks), take the front-most passengers and
// hand them back at the destination. The crowd tops itself up by regroups, runs every
// passenger's movement on the passage time scale, and keeps cheap life-cycle counters.
#pragma once

#include "crowds/ColorPassengerPair.h"
#include "crowds/CrowdPositioningSettings.h"
#include "crowds/Passenger.h"
#include "crowds/PassengerAnimationUpdater.h"
#include "platform/component.h"
#include "platform/math.h"
#include "transport/IPassageTimeScale.h"
#include "transport/KeyframeCurve.h"

#include <functional>
#include <vector>

class ActivePassageComponent;
class PassageTransportUpgradesData;

namespace platform {
class Template;
}

struct CrowdCounters {
    long long spawned = 0;
    long long waiting = 0;
    long long boarding = 0;
    long long onBoard = 0;
    long long leaving = 0;
    long long retired = 0;
};

class CrowdController : public platform::Component, public IPassageTimeScaleConsumer {
public:
    static constexpr int PEOPLE_MULTIPLIER = 4;
    using RecieveCallback = std::function<void(const std::vector<Passenger*>&)>;

    // IPassageTimeScaleConsumer
    void Register() override;
    void Remove() override;
    void Pause() override { _additionalTimeScaleCoeff = 0.0f; }
    void Resume() override { _additionalTimeScaleCoeff = 1.0f; }
    void OnTimeScaleFactorUpdate(float factor) override;
    void OnProviderDestroyed(IPassageTimeScaleProvider* provider) override;

    void PeekCrowd(int count, int recieverId);
    // Hands over exactly `count` front-most passengers (regrouping at once when the crowd is
    // short) and records them as the receiver's batch until they have all boarded.
    void RecievePassengers(int instanceId, int count, RecieveCallback onComplete);
    void OnPassengerTaken(int recieverId, Passenger* passenger);
    // The passenger starts walking off its vehicle (priced from here on).
    void OnPassengerLeaving(Passenger* passenger);
    void OnPassengerReleased(Passenger* passenger);
    // Back to the pool for a passenger whose receiver went away before it arrived.
    void RetireOrphan(Passenger* passenger);
    // Drops taken passengers whose objects were destroyed with their vehicle.
    void ForgetDestroyedTaken();

    // Builds the crowd (capacity × 4 passengers) and starts following capacity upgrades.
    void Activate();
    bool IsActivated() const { return _isActivated; }

    platform::Rect ZoneRect() const { return _zoneRect; }
    platform::Rect ExitRect() const { return _exitRect; }
    platform::Rect TempRect() const { return _tempRect; }
    float CurrentTimeScale() const { return _currentTimeScale * _additionalTimeScaleCoeff; }
    float RecieveTimeScale() const { return _recieveTimeScale; }
    float CrowdTimeScale() const { return _crowdTimeScale; }
    float AdditionalTimeScaleCoeff() const { return _additionalTimeScaleCoeff; }

    const std::vector<Passenger*>& Passengers() const { return _passengers; }
    const std::vector<Passenger*>& TakenPassengers() const { return _takenPassengers; }
    int TotalPeekedCount() const { return _totalPeekedCount; }
    // Sum of the peeks not yet followed by a receive.
    int OutstandingPeeks() const;
    int PassengerCapacity() const { return static_cast<int>(_passengerCapacity); }
    bool IsRegroupPending() const { return _regroupPending; }
    CrowdCounters Counters() const;
    IPassageTimeScaleProvider* Provider() const { return _passageTimeScaleProvider; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Template data.
    const platform::Template* _passengerPrefab = nullptr;
    std::vector<ColorPassengerPair> _passengersByColors;
    platform::Rect _areaRect;
    platform::Rect _spawnRect;
    platform::Rect _exitAreaRect;
    platform::Rect _tempAreaRect;
    float _delayBeforeAppear = 0.5f;
    float _crowdMaxTimeScale = 1.0f;
    float _recieveMaxTimeScale = 1.0f;
    CrowdPositioningSettings _crowdPositioningSettings;
    PassengerAnimationUpdater _animationsUpdater;

private:
    struct PeekRecord {
        int recieverId = -1;
        int count = 0;
        bool outstanding = false;
    };
    struct RecieverBatch {
        int recieverId = -1;
        std::vector<Passenger*> passengers;
        bool active = false;
    };

    Passenger* CreatePassenger();
    void MoveToSpawnPoint(Passenger* passenger);
    void StartRegroup();
    void Regroup();
    void Shift();
    void OnCapacityUpgraded(PassageTransportUpgradesData* data);
    RecieverBatch* BatchOf(int recieverId);
    void Retire(Passenger* passenger);

    ActivePassageComponent* _passage = nullptr;
    IPassageTimeScaleProvider* _passageTimeScaleProvider = nullptr;
    PassageTransportUpgradesData* _capacityUpgradeData = nullptr;
    platform::Rect _zoneRect;
    platform::Rect _exitRect;
    platform::Rect _tempRect;
    float _crowdTimeScale = 1.0f;
    float _recieveTimeScale = 1.0f;
    float _currentTimeScale = 1.0f;
    float _additionalTimeScaleCoeff = 1.0f;
    float _passengerCapacity = 0.0f;
    std::vector<Passenger*> _passengers;
    std::vector<Passenger*> _takenPassengers;
    // Checked handles of the same passengers, index for index: a vehicle destroyed with
    // passengers on board takes them with it, and the crowd must not touch them afterwards.
    std::vector<platform::Ref<Passenger>> _takenHandles;
    std::vector<platform::Ref<Passenger>> _takenSnapshot;
    std::vector<RecieverBatch> _activePassengersByReciever;
    std::vector<PeekRecord> _peekedCountByRecieverId;
    int _totalPeekedCount = 0;
    std::vector<platform::Vector3> _emptiedPositions;
    std::vector<platform::Vector3> _nextEmptiedPositions;
    std::vector<Passenger*> _passengersToShift;
    std::vector<Passenger*> _updateSnapshot;
    std::vector<ColorPassengerPair*> _pairsScratch;
    float _regroupWait = 0.0f;
    bool _regroupPending = false;
    bool _isActivated = false;
    bool _subscribedToPassage = false;
    long long _spawned = 0;
    long long _boarding = 0;
    long long _onBoard = 0;
    long long _leaving = 0;
    long long _retired = 0;
};
