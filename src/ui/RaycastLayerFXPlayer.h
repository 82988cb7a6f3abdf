// RaycastLayerFXPlayer: plays the pooled tap effect where a forwarded pointer-down hit its
// object, and puts it back into the pool two seconds of game time later.
#pragma once

#include "platform/component.h"
#include "platform/ui/event_handlers.h"

namespace platform {
class Template;
}

class RaycastLayerFXPlayer : public platform::Component, public platform::ui::IPointerDownHandler {
public:
    static constexpr float EFFECT_TIME = 2.0f;

    explicit RaycastLayerFXPlayer(const platform::Template* effect = nullptr) : _effect(effect) {}

    void OnPointerDown(platform::ui::PointerEventData& data) override;

    // The tap effect template registered for the game.
    static const platform::Template& DefaultEffect();

private:
    const platform::Template* _effect;
};
