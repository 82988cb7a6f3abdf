// Keeps a vehicle's body on its evolution stage. A stage change builds the new body hidden and
// swaps it in 0.5 s later, moving the load across; at most one swap is pending at a time, and
// a later stage change while one is pending replaces the hidden body instead of adding a swap.
#pragma once

#include "platform/component.h"
#include "transport/TransportContracts.h"

#include <utility>
#include <vector>

class ActivePassageComponent;
class PassageTransportUpgradesData;
class TransportComponent;

namespace platform {
class Template;
}

class TransportBodyController : public platform::Component, public ITransportComponent {
public:
    static constexpr float SWAP_DELAY = 0.5f;

    void Initialize() override;
    void Deinitialize() override;

    TransportBody* CurrentFerryBody() const { return _transportBody; }
    const platform::Template* CurrentBodyPrefab() const { return _currentBodyPrefab; }
    const platform::Template* PendingBodyPrefab() const { return _pendingBodyPrefab; }
    bool IsSwapPending() const { return _pendingBody != nullptr; }
    int CurrentCapacity() const { return _currentCapacity; }
    int ImproveEffectsPlayed() const { return _improveEffectsPlayed; }
    // The body template for a vehicle level: the last stage whose level is reached.
    const platform::Template* BodyForLevel(int level, int* stageLevel) const;

    void Update() override;
    void OnDestroy() override { Deinitialize(); }

    // Template data: bodies by the stage level they start at, in stage order.
    std::vector<std::pair<int, const platform::Template*>> _bodies;
    platform::Transform* _bodyParentTransform = nullptr;

private:
    void CheckCapacity();
    void CheckBody();
    void SwapBodies(ITransportPlaceController* oldPlaces, ITransportPlaceController* newPlaces);
    void RunPendingSwap();
    void OnCapacityUpgraded(PassageTransportUpgradesData* data);
    void OnTransportUpgraded(TransportDataController* data);
    TransportBody* BuildBody(const platform::Template& prefab, bool visible);

    const platform::Template* _currentBodyPrefab = nullptr;
    ActivePassageComponent* _passage = nullptr;
    TransportBody* _transportBody = nullptr;
    int _currentCapacity = 0;
    PassageTransportUpgradesData* _capacityUpgrade = nullptr;
    TransportComponent* _transport = nullptr;
    int _currentStageLevel = -1;
    // The swap waiting to run.
    TransportBody* _pendingBody = nullptr;
    const platform::Template* _pendingBodyPrefab = nullptr;
    float _pendingTime = 0.0f;
    int _improveEffectsPlayed = 0;
    bool _isInitialized = false;
};
