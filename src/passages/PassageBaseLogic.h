// Binds one passage scene to its passage runtime: links the passage-wide upgrades, income
// sources and time scale into the scene, puts a vehicle into the scene for every owned vehicle
// slot (at once when a slot is bought), and wakes the scene when the passage is bought.
#pragma once

#include "passages/PassageIncomeSources.h"
#include "passages/PassageTransportSettings.h"
#include "platform/component.h"
#include "platform/handle.h"

#include <map>
#include <memory>

class ActivePassageComponent;
class ContinentBoostersController;
class ITransport;
class PassageComponent;
class PassageTimeScaleController;
class TransportDataController;

namespace platform {
class Template;
}

class PassageBaseLogic : public platform::Component {
public:
    // `prefabs`: the vehicle template per kind of the scene. `observer` (may be null) hears every
    // priced item and credited label. Activates the scene when the passage is bought already.
    void Initialize(PassageComponent& passageComponent,
                    std::map<TransportType, const platform::Template*> prefabs,
                    PassageTimeScaleController* timeScale, ITripIncomeObserver* observer);
    // The passage has been bought: the crowd wakes and the owned vehicles come in.
    void Activate();
    // A vehicle for every owned slot not yet in the scene.
    void CheckTransport();
    // Stops listening to the runtime (its scene goes, or the runtime itself goes first).
    void Deinitialize();

    PassageComponent* Passage() const { return _passageComponent.Get(); }
    ActivePassageComponent* Scene() const { return _passage; }
    PassageTimeScaleController* TimeScale() const { return _timeScale; }
    PassageIncomeSources* IncomeSources() const { return _sources.get(); }

    void OnDestroy() override { Deinitialize(); }

private:
    void OnBought(PassageComponent* const& passage);
    void OnTransportUpgraded(TransportDataController* const& data);

    platform::Ref<PassageComponent> _passageComponent;
    ActivePassageComponent* _passage = nullptr;
    PassageTimeScaleController* _timeScale = nullptr;
    std::map<TransportType, const platform::Template*> _prefabs;
    std::unique_ptr<PassageIncomeSources> _sources;
    bool _initialized = false;
};
