// The lighthouse of a passage scene: shows the model of the lighthouse's current stage, swaps it
// with an improve effect when a level reaches a new stage, keeps its marker on while a level can
// be bought, and opens the lighthouse screen.
#pragma once

#include "passages/ActiveHouseBaseComponent.h"
#include "platform/event.h"
#include "platform/routine.h"

struct UpgradebleInfo;
class PassageLightHouseDataController;

namespace platform {
class Transform;
}

class ActiveLighthouseComponent : public ActiveHouseBaseComponent {
public:
    static constexpr float SWAP_DELAY = 0.5f;

    platform::Transform* ObjectTransform() const;
    PassageLightHouseDataController* LighthouseDataController() const;
    // The model now shown (null before the first stage).
    platform::GameObject* CreatedVisual() const { return _createdVisual; }
    const UpgradebleInfo* CurrentInfo() const { return _currentInfo; }
    bool IsSwapPending() const { return _swapPending; }

    // Where the model is placed; the house's own object when not authored.
    platform::Transform* _objectTransform = nullptr;
    // The improve effect: cleared and played on a stage change (re-enabled to restart it).
    platform::GameObject* _improveParticleSystem = nullptr;

    platform::Event<> OnVisualUpdated;
    int ImproveEffectsPlayed() const { return _improveEffectsPlayed; }

    // A swap whose wait died with a deactivated scene is built when the scene comes back.
    void OnEnable() override;

    // The model of one stage, under `parent` at local zero with unit scale.
    static platform::GameObject* CreateVisual(const UpgradebleInfo& info,
                                              platform::Transform& parent);

protected:
    void InitializeInternal() override;
    void DeinitializeInternal() override;
    void OnClickedInternal() override;
    bool IsSomethingAvailable() const override;

private:
    void OnLighthouseUpgraded(PassageLightHouseDataController* const&);
    void RefreshVisual();
    void BuildCurrentVisual();
    static platform::Routine SwapRoutine(ActiveLighthouseComponent* self);

    PassageLightHouseDataController* _lighthouseDataController = nullptr;
    platform::GameObject* _createdVisual = nullptr;
    const UpgradebleInfo* _currentInfo = nullptr;
    platform::RoutineHandle _swapRoutine;
    bool _swapPending = false;
    int _improveEffectsPlayed = 0;
};
