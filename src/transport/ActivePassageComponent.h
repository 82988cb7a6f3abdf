// The root of one passage scene: its id, pier sets, vehicles and the links to the passage's
// runtime data (passage-wide upgrades, income sources, time scale). It builds the vehicle ring
// and tells the scene's components when the passage starts earning.
#pragma once

#include "passages/PassageTransportUpgradesData.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/object_template.h"
#include "transport/ICameraPassage.h"
#include "transport/Pier.h"

#include <string>
#include <vector>

class CrowdController;
class IPassageTimeScaleProvider;
class ITripIncomeObserver;
class ITripIncomeSources;
class PassageComponent;
class TransportComponent;
class TransportDataController;

struct PassageRuntimeLinks {
    PassageTransportUpgradesData* Capacity = nullptr;
    PassageTransportUpgradesData* Duration = nullptr;
    PassageTransportUpgradesData* Income = nullptr;
    ITripIncomeSources* IncomeSources = nullptr;
    ITripIncomeObserver* IncomeObserver = nullptr;
};

class ActivePassageComponent : public platform::Component, public ICameraPassage {
public:
    const std::string& PassageId() const { return _passageId; }
    void SetPassageId(std::string id) { _passageId = std::move(id); }

    PassageRuntimeLinks& Links() { return _links; }
    const PassageRuntimeLinks& Links() const { return _links; }
    // "upgrade_capacity", "upgrade_duration", "upgrade_income"; null when not linked.
    PassageTransportUpgradesData* GeneralUpgrade(const std::string& id) const;

    std::vector<PiersInfo> PiersInfos;
    const PiersInfo* FindPiersInfo(TransportType type) const;

    // Builds a vehicle from `prefab` under this passage, links it into the ring of its kind,
    // adds it to Transports, initialises it and raises OnTransportCreated.
    TransportComponent* CreateTransport(const platform::Template& prefab,
                                        TransportDataController* data);
    const std::vector<TransportComponent*>& Transports() const { return _transports; }
    platform::Event<TransportComponent*> OnTransportCreated;

    IPassageTimeScaleProvider* TimeScaleProvider() const { return _timeScaleProvider; }
    void SetTimeScaleProvider(IPassageTimeScaleProvider* provider) {
        _timeScaleProvider = provider;
    }

    // The passage starts (or stops) earning; the crowd builds itself on the first activation.
    void Activate();
    bool IsActivated() const { return _isActivated; }
    platform::Event<> OnActivated;

    // The passage runtime this scene shows; null in bare simulation scenes.
    PassageComponent* GetPassageComponent() const { return _passageComponent; }
    void SetPassageComponent(PassageComponent* passage) { _passageComponent = passage; }

    // Neighbours in creation order on the continent map.
    ActivePassageComponent* _previousPassage = nullptr;
    ActivePassageComponent* _nextPassage = nullptr;
    platform::Vector3 PassagePosition() const override;
    ICameraPassage* PreviousPassage() const override { return _previousPassage; }
    ICameraPassage* NextPassage() const override { return _nextPassage; }

    // The first component of type T found above `from` (itself included), or null.
    template <class T>
    static T* FindAbove(platform::Transform& from);

    void OnDestroy() override;

private:
    std::string _passageId;
    PassageRuntimeLinks _links;
    std::vector<TransportComponent*> _transports;
    IPassageTimeScaleProvider* _timeScaleProvider = nullptr;
    PassageComponent* _passageComponent = nullptr;
    bool _isActivated = false;
};

#include "platform/transform.h"

template <class T>
T* ActivePassageComponent::FindAbove(platform::Transform& from) {
    for (platform::Transform* t = &from; t != nullptr; t = t->parent()) {
        if (T* found = t->gameObject().template GetComponent<T>()) return found;
    }
    return nullptr;
}
