// Tap effects from the pool.
#include "ui/RaycastLayerFXPlayer.h"

#include "core/DelayManager.h"
#include "core/PoolManager.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "ui/TapEffect.h"

// Shows a tap effect at the hit point of a pointer-down. OnPointerDown takes a pooled TapEffect,
// built from the given template or from a default registered on first use, and hands it back after
// EFFECT_TIME through DelayManager.
const platform::Template& RaycastLayerFXPlayer::DefaultEffect() {
    if (const auto* t = platform::Template::Find("TapEffect")) return *t;
    return platform::Template::Register(
        "TapEffect", [](platform::GameObject& root) { root.AddComponent<TapEffect>(); });
}

void RaycastLayerFXPlayer::OnPointerDown(platform::ui::PointerEventData& data) {
    const platform::Template& prefab = _effect != nullptr ? *_effect : DefaultEffect();
    PoolManager* pools = PoolManager::Instance();
    auto* effect = pools->GetObject<TapEffect>(prefab);
    if (effect == nullptr) return;
    effect->transform().SetParent(&transform(), true);
    effect->transform().SetPosition(data.pointerCurrentRaycast.worldPosition);
    // The delayed call holds a Ref, not the raw pointer, because the effect may be destroyed
    // before the delay ends.
    platform::Ref<TapEffect> ref(effect);
    DelayManager::Instance()->CallAfterDelay(EFFECT_TIME, [ref] {
        if (TapEffect* e = ref.Get())
            if (PoolManager* p = PoolManager::Instance()) p->ReturnToPool(e);
    });
}
