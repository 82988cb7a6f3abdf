// Linking a passage scene to its runtime and keeping its vehicles in step with the owned slots.
#include "passages/PassageBaseLogic.h"

#include "economy/ContinentComponent.h"
#include "passages/FerriesUpgradeSettings.h"
#include "passages/PassageComponent.h"
#include "passages/PassageHousesController.h"
#include "passages/PassageTimeScaleController.h"
#include "passages/TransportDataController.h"
#include "platform/log.h"
#include "transport/ActivePassageComponent.h"
#include "transport/TransportComponent.h"

// Ties a passage scene to the PassageComponent that holds its data, and adds vehicles to the scene
// as slots become owned. Initialize fills the scene's links, subscribes to the purchase and slot
// upgrade events, and activates at once if the passage is already bought. Later a purchase arrives
// through OnBought and a slot change through OnTransportUpgraded, and both end in CheckTransport.
// Deinitialize undoes the subscriptions and must run before the scene's income sources go, since
// the scene holds only a raw pointer to them.
void PassageBaseLogic::Initialize(PassageComponent& passageComponent,
                                  std::map<TransportType, const platform::Template*> prefabs,
                                  PassageTimeScaleController* timeScale,
                                  ITripIncomeObserver* observer) {
    // Binding again first drops the old subscriptions, so one event is not handled twice. On a
    // first call this returns at once.
    Deinitialize();
    _passageComponent = &passageComponent;
    _passage = GetComponent<ActivePassageComponent>();
    _timeScale = timeScale;
    _prefabs = std::move(prefabs);
    if (_passage == nullptr) {
        platform::Log::Errorf("passage", "'{}': PassageBaseLogic is not on a passage scene root",
                              passageComponent.PassageSettings().PassageId());
        // _initialized stays false here: nothing has been subscribed or linked yet, so
        // Deinitialize has nothing to undo.
        return;
    }
    _sources = std::make_unique<PassageIncomeSources>(passageComponent);
    _passage->SetPassageComponent(&passageComponent);
    PassageRuntimeLinks& links = _passage->Links();
    links.Capacity = passageComponent.GetGeneralUpgradeData(FerryUpgradeIds::CAPACITY);
    links.Duration = passageComponent.GetGeneralUpgradeData(FerryUpgradeIds::DURATION);
    links.Income = passageComponent.GetGeneralUpgradeData(FerryUpgradeIds::INCOME);
    links.IncomeSources = _sources.get();
    links.IncomeObserver = observer;
    if (_timeScale != nullptr) {
        _passage->SetTimeScaleProvider(_timeScale);
        ContinentComponent* continent = passageComponent.Continent();
        _timeScale->Initialize(_passage, continent ? continent->BoostersController() : nullptr);
    }
    for (const auto& data : passageComponent.TransportDataControllers())
        data->OnUpgraded.Add(this, &PassageBaseLogic::OnTransportUpgraded);
    passageComponent.OnBought.Add(this, &PassageBaseLogic::OnBought);
    if (auto* houses = gameObject().GetComponentInChildren<PassageHousesController>(true))
        houses->Initialize(passageComponent);
    _initialized = true;
    // A passage that is already bought will not raise OnBought again, because Buy refuses it, so
    // the state has to be checked here.
    if (passageComponent.Passage().IsBought) Activate();
}

void PassageBaseLogic::Deinitialize() {
    if (!_initialized) return;
    _initialized = false;
    // A runtime that went first took its events with it.
    if (PassageComponent* passage = _passageComponent.Get()) {
        passage->OnBought.Remove(this, &PassageBaseLogic::OnBought);
        for (const auto& data : passage->TransportDataControllers())
            data->OnUpgraded.Remove(this, &PassageBaseLogic::OnTransportUpgraded);
    }
    if (_passage != nullptr) {
        _passage->SetPassageComponent(nullptr);
        _passage->Links().IncomeSources = nullptr;
    }
    _passageComponent = nullptr;
}

void PassageBaseLogic::Activate() {
    if (_passage == nullptr) return;
    // Must come before CheckTransport, which does nothing while the scene is not activated.
    _passage->Activate();
    CheckTransport();
}

void PassageBaseLogic::CheckTransport() {
    PassageComponent* passage = _passageComponent.Get();
    if (passage == nullptr || _passage == nullptr || !_passage->IsActivated()) return;
    for (const auto& data : passage->TransportDataControllers()) {
        // Level 0 or below is a slot not owned yet, so it gets no vehicle.
        if (data->CurrentLevel() <= 0) continue;
        bool present = false;
        // Vehicles are matched by slot id, which lets this run after any upgrade. A slot going
        // from level 0 to 1 finds no match and gets a vehicle; going from 1 to 2 it finds its own
        // and adds nothing.
        for (TransportComponent* t : _passage->Transports())
            if (t->TransportData() != nullptr &&
                t->TransportData()->Transport.Id == data->Transport.Id)
                present = true;
        if (present) continue;
        const TransportType type =
            data->PassageTransportInfo.PassageTransportSettings->GetTransportType();
        auto prefab = _prefabs.find(type);
        if (prefab == _prefabs.end() || prefab->second == nullptr) {
            platform::Log::Errorf("passage", "'{}': no vehicle template for slot '{}'",
                                  _passage->PassageId(), data->Transport.Id);
            // A slot without a template does not hold up the others. It is tried again, and logged
            // again, at the next CheckTransport.
            continue;
        }
        _passage->CreateTransport(*prefab->second, data.get());
    }
}

void PassageBaseLogic::OnBought(PassageComponent* const&) {
    Activate();
}

void PassageBaseLogic::OnTransportUpgraded(TransportDataController* const&) {
    CheckTransport();
}
