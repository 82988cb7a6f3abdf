// Lighthouse house: the stage model with its delayed swap, marker and screen.
#include "passages/ActiveLighthouseComponent.h"

#include "passages/PassageHouseDataController.h"
#include "passages/PassageLightHouseDataController.h"
#include "platform/mesh_renderer.h"
#include "platform/model_recipe.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/transform.h"
#include "ui/DataProvider.h"
#include "ui/UI.h"

#include <string_view>

// Shows the model of the lighthouse's current upgrade stage and swaps it when the stage changes.
// The first model is built at once; later changes replay the effect and leave the swap to a
// delayed routine, so the old model stays during the wait. _currentInfo holds the stage last
// handled and _swapPending says a swap is owed, which OnEnable settles if the routine was lost.
// Marker and click read the same controller, through a getter that gives null once the passage is
// gone.
platform::Transform* ActiveLighthouseComponent::ObjectTransform() const {
    return _objectTransform != nullptr ? _objectTransform : &transform();
}

PassageLightHouseDataController* ActiveLighthouseComponent::LighthouseDataController() const {
    return Passage() != nullptr ? _lighthouseDataController : nullptr;
}

platform::GameObject* ActiveLighthouseComponent::CreateVisual(const UpgradebleInfo& info,
                                                              platform::Transform& parent) {
    platform::GameObject* visual = nullptr;
    if (const platform::Template* prefab = platform::Template::Find(info.Prefab)) {
        visual = platform::Instantiate(*prefab, &parent);
    } else {
        // A stage names a model recipe ("models/lighthouse" or "lighthouse").
        std::string_view name = info.Prefab;
        // The prefix is 7 characters long, so "models/lighthouse" looks up the recipe
        // "lighthouse"; an empty name, or the bare prefix, gives an object with no renderer.
        if (name.starts_with("models/")) name.remove_prefix(7);
        visual = platform::GameObject::Create(info.Prefab.empty() ? "Visual" : info.Prefab, parent);
        if (!name.empty()) {
            auto* renderer = visual->AddComponent<platform::MeshRenderer>();
            renderer->mesh = platform::Models::Get(name);
        }
    }
    visual->transform().SetParent(&parent, false);
    visual->transform().SetLocalPosition(platform::Vector3(0.0f));
    visual->transform().SetLocalScale(platform::Vector3(1.0f));
    return visual;
}

void ActiveLighthouseComponent::InitializeInternal() {
    // House data of another kind gives null, and then no model, marker or screen is shown.
    _lighthouseDataController =
        dynamic_cast<PassageLightHouseDataController*>(PassageHouseComponent());
    if (_lighthouseDataController == nullptr) return;
    _lighthouseDataController->OnUpgraded.Remove(this,
                                                 &ActiveLighthouseComponent::OnLighthouseUpgraded);
    _lighthouseDataController->OnUpgraded.Add(this,
                                              &ActiveLighthouseComponent::OnLighthouseUpgraded);
    RefreshVisual();
}

void ActiveLighthouseComponent::DeinitializeInternal() {
    if (_lighthouseDataController != nullptr && Passage() != nullptr)
        _lighthouseDataController->OnUpgraded.Remove(
            this, &ActiveLighthouseComponent::OnLighthouseUpgraded);
    _lighthouseDataController = nullptr;
}

void ActiveLighthouseComponent::OnLighthouseUpgraded(PassageLightHouseDataController* const&) {
    RefreshVisual();
    RefreshNotification();
}

void ActiveLighthouseComponent::RefreshVisual() {
    const PassageLightHouseDataController* data = LighthouseDataController();
    if (data == nullptr) return;
    const UpgradebleInfo* stage = data->CurrentUpgradeInfo();
    // Stages are compared by address, so an upgrade that yields the same stage neither rebuilds
    // the model nor plays the effect.
    if (stage == _currentInfo) return;
    _currentInfo = stage;
    if (stage == nullptr) return;
    // With no model on show and no swap waiting there is nothing to replace, so the effect and the
    // delay are skipped.
    if (_createdVisual == nullptr && !_swapPending) {
        BuildCurrentVisual();
        return;
    }
    if (_improveParticleSystem != nullptr) {
        // Off and on again, so an effect object still active from the last stage goes through a
        // fresh activation.
        _improveParticleSystem->SetActive(false);
        _improveParticleSystem->SetActive(true);
    }
    ++_improveEffectsPlayed;
    // One swap at a time: a second stage change inside the wait is built by the pending swap,
    // which reads the stage current when it runs. The routine dies with this object.
    if (_swapPending) return;
    _swapPending = true;
    _swapRoutine = StartRoutine(SwapRoutine(this));
}

void ActiveLighthouseComponent::OnEnable() {
    ActiveHouseBaseComponent::OnEnable();
    // A pending swap without a running routine means the wait was cut short. The model is then
    // built at once; otherwise the flag would stay up and RefreshVisual would keep returning
    // without starting another swap.
    if (_swapPending && !IsRoutineRunning(_swapRoutine)) {
        _swapPending = false;
        BuildCurrentVisual();
    }
}

platform::Routine ActiveLighthouseComponent::SwapRoutine(ActiveLighthouseComponent* self) {
    co_await platform::WaitSeconds(SWAP_DELAY);
    // Lowered before the build, so a stage change made by an OnVisualUpdated listener can start a
    // new swap.
    self->_swapPending = false;
    self->BuildCurrentVisual();
}

void ActiveLighthouseComponent::BuildCurrentVisual() {
    if (_createdVisual != nullptr) {
        platform::GameObject::Destroy(_createdVisual);
        _createdVisual = nullptr;
    }
    const PassageLightHouseDataController* data = LighthouseDataController();
    const UpgradebleInfo* stage = data != nullptr ? data->CurrentUpgradeInfo() : nullptr;
    // The stage is read again at build time, so the newest one is shown, and recording it keeps
    // RefreshVisual from handling it twice.
    _currentInfo = stage;
    if (stage == nullptr) return;
    _createdVisual = CreateVisual(*stage, *ObjectTransform());
    OnVisualUpdated.Raise();
}

bool ActiveLighthouseComponent::IsSomethingAvailable() const {
    const PassageLightHouseDataController* data = LighthouseDataController();
    return data != nullptr && data->UpgradeAvailable(Money(), ContinentLevel());
}

void ActiveLighthouseComponent::OnClickedInternal() {
    Modules::UI::UI* ui = Modules::UI::UI::Instance();
    PassageLightHouseDataController* data = LighthouseDataController();
    if (ui == nullptr || data == nullptr) return;
    const Modules::UI::DataProvider provider(data, Passage());
    ui->Open(Modules::UI::PanelIds::PassageHouseLightHouse, &provider);
}
